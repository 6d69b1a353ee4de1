#pragma once

#include <functional>

namespace platform {

class View;

// Every view alive, so that an animation block can see which views it changed. A view may
// die on a worker thread that held the last reference, so the list is locked.
namespace viewregistry {
void add(View* view);
void remove(View* view);
// Runs the visitor on each view with the list locked; a view dying meanwhile waits.
void forEach(const std::function<void(View&)>& visit);
}  // namespace viewregistry

}  // namespace platform
