#pragma once

#include "info/StaticPage.h"

namespace movira {

// The customer-service chat, which is not open yet: a note says where help is.
class ChatViewController : public StaticPage {
 public:
  ChatViewController();
  void viewDidLoad() override;
  void PushLastActionPress();
};

}  // namespace movira
