#pragma once

#include <any>
#include <string>

#include "platform/ui/ViewController.h"

namespace movira {

// Performs the screen's segue when its destination scene exists; a segue to a screen that
// is not in the app yet logs a line and leaves the screen where it is. Anything else that
// goes wrong (a value the destination refuses) still throws, as a fault.
void performSegueSoftly(platform::ViewController& source, const std::string& identifier, const std::any& sender);

}  // namespace movira
