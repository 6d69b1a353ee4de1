#pragma once

#include <memory>
#include <string>

#include "platform/ui/Label.h"
#include "platform/ui/ViewController.h"

namespace movira {

inline constexpr const char* kServicePhoneSetting = "MOVIRA_SERVICE_PHONE";
inline constexpr const char* kHomePageSetting = "MOVIRA_HOME_PAGE";
inline constexpr const char* kSupportEmailSetting = "MOVIRA_SUPPORT_EMAIL";

// The about page: the application's version and three contact ways that react to a tap,
// a call to customer service, the home page and a mail to the support address.
class AboutView : public platform::ViewController {
 public:
  // The contact ways: settings, with defaults for the local setup.
  static std::string servicePhone();  // MOVIRA_SERVICE_PHONE, digits only
  static std::string homePage();      // MOVIRA_HOME_PAGE
  static std::string supportMail();   // MOVIRA_SUPPORT_EMAIL

  // Outlets of the scene; the last three take touches.
  std::shared_ptr<platform::Label> versionLabel;
  std::shared_ptr<platform::Label> phoneLabel;
  std::shared_ptr<platform::Label> linkLabel;
  std::shared_ptr<platform::Label> sendMailLabel;

  // The scene (AboutViewScene.cpp): the four labels.
  void loadView() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  void phoneLabelClick();
  void linkLabelClick();
  void mailLabelClick();
  void doRight();
};

}  // namespace movira
