#pragma once

#include <memory>

namespace platform {
class ApplicationDelegate;
}

namespace movira {

// The movira program's main job: reads the options, connects the back end (the local one in
// this process unless another is named), launches the application with the delegate, and
// runs the terminal front end: interactive on a terminal with the real clock, or a script
// on the manual clock. Answers the exit status.
int runConsoleProgram(int argc, char** argv, std::shared_ptr<platform::ApplicationDelegate> delegate);

}  // namespace movira
