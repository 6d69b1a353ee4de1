#pragma once

#include "info/WebPageViewController.h"

namespace platform {
class Storyboard;
}

namespace movira {

inline constexpr const char* kCheckPriceScene = "CheckPrice";

// The platform's prices, "price.html" of the back end.
class CheckPrice : public WebPageViewController {
 public:
  CheckPrice();

  void doRight();

 private:
  void installChrome() override;
};

void registerCheckPriceScene(platform::Storyboard& storyboard);

}  // namespace movira
