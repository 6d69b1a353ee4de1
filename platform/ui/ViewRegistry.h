#pragma once

#include <cstddef>
#include <functional>

namespace platform {

class View;

// Every view alive, so that an animation block can see which views it changed. A view may die on a worker thread that held the last reference, so the
// list is locked.
namespace viewregistry {
// A view's place in the list, held in the view itself: a map with thousands of pins makes
// and drops views by the ten thousand, and joining or leaving must search nothing.
struct Place {
  std::size_t index = 0;
};
void add(View* view);
void remove(View* view);
// Runs the visitor on each view with the list locked; a view dying meanwhile waits.
void forEach(const std::function<void(View&)>& visit);
}  // namespace viewregistry

}  // namespace platform
