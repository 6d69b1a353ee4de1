#pragma once

namespace platform {

// Puts the screen back as a fresh process has it: no launched application or key window,
// no alert, no overlay, the default bar look and screen size. Tests call it between cases.
void resetUiState();

}  // namespace platform
