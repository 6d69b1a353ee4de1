#pragma once

#include "info/StaticPage.h"

namespace movira {

// The text that the customer shares to recommend the application.
class ShareViewController : public StaticPage {
 public:
  ShareViewController();
  void viewDidLoad() override;
  void doRight();
};

}  // namespace movira
