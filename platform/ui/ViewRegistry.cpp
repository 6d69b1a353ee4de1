#include "platform/ui/ViewRegistry.h"

#include <mutex>
#include <unordered_set>

namespace platform::viewregistry {

namespace {

struct Registry {
  std::mutex mutex;
  // A set: a map with thousands of pins makes and drops views by the ten thousand.
  std::unordered_set<View*> views;
};

Registry& registry() {
  static Registry r;
  return r;
}

}  // namespace

void add(View* view) {
  auto& r = registry();
  std::lock_guard lock(r.mutex);
  r.views.insert(view);
}

void remove(View* view) {
  auto& r = registry();
  std::lock_guard lock(r.mutex);
  r.views.erase(view);
}

void forEach(const std::function<void(View&)>& visit) {
  auto& r = registry();
  std::lock_guard lock(r.mutex);
  for (View* view : r.views) visit(*view);
}

}  // namespace platform::viewregistry
