#pragma once

#include "info/StaticPage.h"

namespace movira {

// The points rules: how the customer earns points and what they are for.
class JiFenGuizViewController : public StaticPage {
 public:
  JiFenGuizViewController();
  void viewDidLoad() override;
  void doRight();
};

}  // namespace movira
