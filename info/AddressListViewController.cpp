/*
 * A fixed page listing the service points. The constructor hands StaticPage a first entry flagged
 * true followed by three address lines. viewDidLoad installs the chrome, whose action pops back to
 * the previous screen.
 */
#include "info/AddressListViewController.h"

namespace movira {

AddressListViewController::AddressListViewController()
    : StaticPage(ScreenKind::AddressListViewController, {
                                                            {"服务网点", true},
                                                            {"北京东城网点：北京市东城区东长安街1号"},
                                                            {"北京海淀网点：北京市海淀区中关村大街27号"},
                                                            {"上海黄浦网点：上海市黄浦区南京东路100号"},
                                                        }) {}

void AddressListViewController::viewDidLoad() {
  StaticPage::viewDidLoad();
  installChrome(&AddressListViewController::PushLastActionPress);
}

void AddressListViewController::PushLastActionPress() { popScreen(*this); }

}  // namespace movira
