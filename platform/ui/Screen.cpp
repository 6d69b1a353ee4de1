/*
 * One screen for the whole process, created on first use at the default size.
 */
#include "platform/ui/Screen.h"

namespace platform {

Screen& Screen::main() {
  static Screen screen;
  return screen;
}

}  // namespace platform
