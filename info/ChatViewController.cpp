/*
 * A fixed notice page: StaticPage gets a flagged title and one line pointing to the about page's
 * phone and mail. The chrome's action pops back.
 */
#include "info/ChatViewController.h"

namespace movira {

ChatViewController::ChatViewController()
    : StaticPage(ScreenKind::ChatViewController,
                 {
                     {"在线客服", true},
                     {"在线客服暂未开通。如需帮助，请在“关于Movira”页面拨打客服电话或发送邮件。"},
                 }) {}

void ChatViewController::viewDidLoad() {
  StaticPage::viewDidLoad();
  installChrome(&ChatViewController::PushLastActionPress);
}

void ChatViewController::PushLastActionPress() { popScreen(*this); }

}  // namespace movira
