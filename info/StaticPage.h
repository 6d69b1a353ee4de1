#pragma once

#include <string>
#include <vector>

#include "backend/ScreenChrome.h"
#include "platform/ui/ViewController.h"

namespace movira {

// A page whose whole content comes from its scene: paragraphs of text under the bar, the
// chrome of its kind and a way back. Each page installs the chrome with its own back action.
class StaticPage : public platform::ViewController {
 public:
  struct Paragraph {
    std::string text;
    bool heading = false;
  };

  void loadView() override;
  void viewWillAppear(bool animated) override;

 protected:
  StaticPage(ScreenKind kind, std::vector<Paragraph> paragraphs);

  template <typename Page>
  void installChrome(void (Page::*backAction)()) {
    ScreenChrome::of(kind_).install(static_cast<Page&>(*this), backAction);
  }

 private:
  ScreenKind kind_;
  std::vector<Paragraph> paragraphs_;
};

}  // namespace movira
