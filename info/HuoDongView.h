#pragma once

#include "info/WebPageViewController.h"

namespace platform {
class Storyboard;
}

namespace movira {

// The promotions, "huodong.html" of the back end; the map screen's "pushHD" leads here.
class HuoDongView : public WebPageViewController {
 public:
  HuoDongView();

  void doPush();

 private:
  void installChrome() override;
};

// Under the scene identifier that the map screen's segue names.
void registerHuoDongScene(platform::Storyboard& storyboard);

}  // namespace movira
