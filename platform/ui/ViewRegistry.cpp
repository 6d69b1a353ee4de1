#include "platform/ui/ViewRegistry.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace platform::viewregistry {

namespace {

struct Registry {
  std::mutex mutex;
  std::vector<View*> views;
};

Registry& registry() {
  static Registry r;
  return r;
}

}  // namespace

void add(View* view) {
  auto& r = registry();
  std::lock_guard lock(r.mutex);
  r.views.push_back(view);
}

void remove(View* view) {
  auto& r = registry();
  std::lock_guard lock(r.mutex);
  std::erase(r.views, view);
}

void forEach(const std::function<void(View&)>& visit) {
  auto& r = registry();
  std::lock_guard lock(r.mutex);
  for (View* view : r.views) visit(*view);
}

}  // namespace platform::viewregistry
