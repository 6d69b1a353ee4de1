/*
 * Resets each piece of shared UI state the platform keeps across calls: the application, open
 * alerts, the progress overlay, the navigation bar appearance and the main screen's size.
 */
#include "platform/ui/UiState.h"

#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/Screen.h"

namespace platform {

void resetUiState() {
  Application::shared().reset();
  AlertView::dismissAll();
  ProgressOverlay::dismiss();
  NavigationBar::appearance() = {};
  Screen::main().setSize(Screen::kDefaultSize);
}

}  // namespace platform
