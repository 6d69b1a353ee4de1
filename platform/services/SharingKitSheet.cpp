/*
 * Builds the share sheet's view: a dimmed full-screen backdrop under a white panel at the bottom.
 * The panel holds a title, one button per platform or a note that there is none, and a cancel
 * button. A tap goes through choose, which dismisses the sheet. For a platform it then shares
 * through the kit, shows a tip if asked, and reports success or failure. A dismissal without a
 * pick reports a cancel from viewDidDisappear.
 */
#include "platform/services/SharingKitSheet.h"

#include <memory>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

namespace platform {

namespace {

constexpr double kRowHeight = 44;

std::shared_ptr<Label> panelLabel(const std::string& text, double y, double width) {
  auto label = std::make_shared<Label>(Rect{0, y, width, kRowHeight});
  label->text = text;
  label->textAlignment = TextAlignment::Center;
  return label;
}

}  // namespace

ShareSheet::ShareSheet(std::vector<SharePlatform> platforms, ShareContent content, bool statusBarTips,
                       ShareResultHandler handler)
    : platforms_(std::move(platforms)),
      content_(std::move(content)),
      statusBarTips_(statusBarTips),
      handler_(std::move(handler)) {
  modalPresentationStyle = ModalPresentationStyle::OverFullScreen;
}

void ShareSheet::loadView() {
  const Rect screen = Screen::main().bounds();
  auto dimmed = std::make_shared<View>(screen);
  dimmed->backgroundColor = Color{0, 0, 0, 0.4};

  // The title, a row per platform (or the note that there is none), and cancel.
  const double rows = 2.0 + static_cast<double>(platforms_.empty() ? 1 : platforms_.size());
  const double height = rows * kRowHeight;
  auto panel = std::make_shared<View>(Rect{0, screen.height - height, screen.width, height});
  panel->identifier = "shareSheet";
  panel->backgroundColor = Color::white();
  panel->addSubview(panelLabel("分享到", 0, screen.width));

  // Buttons capture the sheet weakly, so the buttons inside the sheet's own view do not keep their
  // controller alive.
  std::weak_ptr<ViewController> weakSelf = weak_from_this();
  const auto addButton = [&](std::optional<SharePlatform> platform, const std::string& title, double y) {
    auto button = std::make_shared<Button>(Rect{0, y, screen.width, kRowHeight}, ButtonType::System);
    button->setTitleForState(title, ControlStateNormal);
    button->addTargetActionForControlEvents(
        [weakSelf, platform](Control&) {
          if (auto self = std::static_pointer_cast<ShareSheet>(weakSelf.lock())) self->choose(platform);
        },
        ControlEventTouchUpInside);
    panel->addSubview(button);
  };
  double y = kRowHeight;
  for (const SharePlatform platform : platforms_) {
    addButton(platform, sharePlatformName(platform), y);
    y += kRowHeight;
  }
  if (platforms_.empty()) {
    panel->addSubview(panelLabel("没有可分享的平台", y, screen.width));
    y += kRowHeight;
  }
  addButton(std::nullopt, "取消", y);
  dimmed->addSubview(panel);
  setView(dimmed);
}

void ShareSheet::choose(std::optional<SharePlatform> platform) {
  // The presenter lets go of the sheet as it goes.
  const auto self = shared_from_this();
  // Set before dismissing, so viewDidDisappear treats a pick as answered and reports no cancel.
  // For the cancel button it stays false, so the cancel is reported there.
  answered_ = platform.has_value();
  dismissViewControllerAnimated(true);
  if (!platform) return;
  auto& kit = SharingKit::shared();
  const auto error = kit.share(*platform, content_);
  if (statusBarTips_) kit.showStatusBarTip(error ? "分享失败" : "分享成功");
  if (handler_) handler_(platform, error ? ShareResponseState::Fail : ShareResponseState::Success, error);
}

void ShareSheet::viewDidDisappear(bool animated) {
  ViewController::viewDidDisappear(animated);
  // Only a disappearance caused by dismissal counts, and only once, so the handler hears at most
  // one outcome per sheet.
  if (!isBeingDismissed() || answered_) return;
  answered_ = true;
  if (handler_) handler_(std::nullopt, ShareResponseState::Cancel, std::nullopt);
}

}  // namespace platform
