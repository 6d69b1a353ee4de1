#include <memory>

#include "app/AppDelegate.h"
#include "app/BundleInfo.h"
#include "app/MainStoryboard.h"
#include "platform/ui/Application.h"
#include "platform/ui/Storyboard.h"

int main(int argc, char** argv) {
  movira::registerBundleInfo();
  movira::registerMainStoryboard(*platform::Storyboard::main());
  return platform::applicationMain(argc, argv, std::make_shared<movira::AppDelegate>());
}
