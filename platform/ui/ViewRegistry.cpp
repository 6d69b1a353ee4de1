/*
 * Keeps one process-wide list of raw view pointers behind a mutex, owning none of them; each view
 * stores its own slot index, so joining appends and leaving fills the gap with the last entry,
 * with no search.
 */
#include "platform/ui/ViewRegistry.h"

#include <mutex>
#include <vector>

#include "platform/ui/View.h"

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
  view->registryPlace_.index = r.views.size();
  r.views.push_back(view);
}

// The last view takes the place of the one that leaves.
void remove(View* view) {
  auto& r = registry();
  std::lock_guard lock(r.mutex);
  // When the leaving view is itself the last one, it moves onto its own slot and is then popped.
  View* moved = r.views.back();
  r.views[view->registryPlace_.index] = moved;
  moved->registryPlace_.index = view->registryPlace_.index;
  r.views.pop_back();
}

void forEach(const std::function<void(View&)>& visit) {
  auto& r = registry();
  std::lock_guard lock(r.mutex);
  for (View* view : r.views) visit(*view);
}

}  // namespace platform::viewregistry
