#pragma once

#include <memory>

namespace platform {

// Receives the map service's general reports.
class MapGeneralDelegate {
 public:
  virtual ~MapGeneralDelegate() = default;
  // errorCode 0: the network works.
  virtual void onGetNetworkState(int errorCode) = 0;
};

// The map service's manager. The service's side (its network-state reports) is played by
// tests and the terminal front end through reportNetworkState. Main thread only.
class MapManager : public std::enable_shared_from_this<MapManager> {
 public:
  // Starts the service; its reports go to the delegate while it lives.
  bool start(std::weak_ptr<MapGeneralDelegate> generalDelegate);
  bool isStarted() const { return started_; }

  void reportNetworkState(int errorCode);

  // The manager started last, while someone keeps it.
  static std::shared_ptr<MapManager> current();

 private:
  bool started_ = false;
  std::weak_ptr<MapGeneralDelegate> delegate_;
};

}  // namespace platform
