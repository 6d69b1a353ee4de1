// movira: the app in the terminal, on the local back end unless another is named.
#include <memory>

#include "app/AppDelegate.h"
#include "app/BundleInfo.h"
#include "app/MainStoryboard.h"
#include "console/ConsoleProgram.h"
#include "platform/ui/Storyboard.h"

int main(int argc, char** argv) {
  movira::registerBundleInfo();
  movira::registerMainStoryboard(*platform::Storyboard::main());
  return movira::runConsoleProgram(argc, argv, std::make_shared<movira::AppDelegate>());
}
