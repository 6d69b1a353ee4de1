/*
 * Fills a static page with the points rules as headings and paragraphs, and installs the chrome
 * with a back action that pops the screen.
 */
#include "info/JiFenGuizViewController.h"

namespace movira {

JiFenGuizViewController::JiFenGuizViewController()
    : StaticPage(ScreenKind::JiFenGuizViewController, {
                                                          {"积分怎么来", true},
                                                          {"1. 订单完成后评价快递员，每次得10积分。"},
                                                          {"2. 积分跟随您发货时填写的手机号，换手机也不会丢失。"},
                                                          {"积分怎么用", true},
                                                          {"3. 积分可参加平台的活动，具体以“活动”页面为准。"},
                                                      }) {}

void JiFenGuizViewController::viewDidLoad() {
  StaticPage::viewDidLoad();
  // The base's viewDidLoad comes first, then the chrome with this class's doRight, which
  // installChrome reaches by casting the page to its own type.
  installChrome(&JiFenGuizViewController::doRight);
}

void JiFenGuizViewController::doRight() { popScreen(*this); }

}  // namespace movira
