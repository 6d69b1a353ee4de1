/*
 * Fills a static page with the recommendation text, a heading and two paragraphs. Once the base
 * has loaded the view, it installs the chrome with a back action that pops the screen.
 */
#include "info/ShareViewController.h"

namespace movira {

ShareViewController::ShareViewController()
    : StaticPage(ScreenKind::ShareViewController, {
                                                      {"把Movira推荐给朋友", true},
                                                      {"Movira寄快递：打开地图就能看到附近的快递员，一键下单，快递员上"
                                                       "门取件；订单、付款和评价都在手机上完成。"},
                                                      {"快来试试吧！"},
                                                  }) {}

void ShareViewController::viewDidLoad() {
  StaticPage::viewDidLoad();
  installChrome(&ShareViewController::doRight);
}

void ShareViewController::doRight() { popScreen(*this); }

}  // namespace movira
