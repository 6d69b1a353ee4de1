#pragma once

#include "info/StaticPage.h"

namespace movira {

// The service points where a parcel can also be handed in.
class AddressListViewController : public StaticPage {
 public:
  AddressListViewController();
  void viewDidLoad() override;
  void PushLastActionPress();
};

}  // namespace movira
