/*
 * Lets tests and the terminal front end play the map service: start records a weak delegate and
 * marks the manager started, and reportNetworkState forwards codes to that delegate. The most
 * recently started manager can be found through current, held only weakly.
 */
#include "platform/services/MapManager.h"

#include "platform/foundation/RunLoop.h"

namespace platform {

namespace {
// The pointer is weak, so current() never keeps a manager alive. If the manager is not owned by a
// shared_ptr, it stays empty.
std::weak_ptr<MapManager>& lastStarted() {
  static std::weak_ptr<MapManager> manager;
  return manager;
}
}  // namespace

bool MapManager::start(std::weak_ptr<MapGeneralDelegate> generalDelegate) {
  assertMainThread();
  delegate_ = std::move(generalDelegate);
  started_ = true;
  lastStarted() = weak_from_this();
  return true;
}

void MapManager::reportNetworkState(int errorCode) {
  assertMainThread();
  // Reports that arrive before start are dropped, not queued.
  if (!started_) return;
  if (auto delegate = delegate_.lock()) delegate->onGetNetworkState(errorCode);
}

std::shared_ptr<MapManager> MapManager::current() { return lastStarted().lock(); }

}  // namespace platform
