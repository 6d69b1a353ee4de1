/*
 * Lays out the fee calculator's view in code and registers its factory under an identifier the
 * caller chooses. Working down from scene::kTop, loadView builds the background image, then the
 * weight, region and extra-amount rows with the fee result, then the three side fields with the
 * volumetric result, the pay button and the rules text. The region list goes in last, so it sits
 * above everything added before it. Each tap and button leads to a CalculerView action, and the
 * screen is the list's data source and delegate.
 */
#include "orders/CalculerScene.h"

#include <memory>

#include "orders/CalculerView.h"
#include "orders/SceneParts.h"
#include "platform/foundation/WhileAlive.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"

namespace movira {

namespace {

using platform::Rect;
using scene::kTop;

// Fields start at 105, which is the captions' 15 left edge plus their 90 width. Rows are 30 high
// and step 38 apart (10, 48, 86) below kTop.
constexpr double kCaptionWidth = 90;
constexpr double kFieldLeft = 105;
constexpr double kFieldWidth = 200;
constexpr double kRowHeight = 30;
// The region list stops above the pay button.
constexpr double kListHeight = 170;

// Both result labels share this red style, and the caller sets their text.
std::shared_ptr<platform::Label> resultLabel(const char* identifier, const Rect& frame) {
  auto label = std::make_shared<platform::Label>(frame);
  label->identifier = identifier;
  label->textColor = platform::Color::red();
  return label;
}

}  // namespace

// Weight, region and extra amount with the fee under them; the three sides with the
// volumetric weight; the pay button; the rules at the bottom. The region list opens over
// the fields below the region button.
void CalculerView::loadView() {
  const Rect screen = platform::Screen::main().bounds();
  auto root = std::make_shared<platform::View>(screen);
  root->backgroundColor = platform::Color::white();
  const auto self = std::static_pointer_cast<CalculerView>(shared_from_this());
  // act holds self by reference, so it may only be called inside loadView while self is in scope.
  const auto act = [&self](void (CalculerView::*action)()) { return platform::whileAlive(self, action); };

  bgImageView = std::make_shared<platform::ImageView>(Rect{0, kTop, screen.width, screen.height - kTop},
                                                      "jisuanqi_bg.png");
  bgImageView->identifier = "bgImageView";
  // A tap on the background closes the region list.
  bgImageView->userInteractionEnabled = true;
  // Added first, so every later view is drawn over it.
  root->addSubview(bgImageView);

  root->addSubview(scene::caption("重量(kg)", {15, kTop + 10, kCaptionWidth, kRowHeight}));
  wideText = scene::numberField("wideText", {kFieldLeft, kTop + 10, kFieldWidth, kRowHeight}, self);
  root->addSubview(wideText);

  auto region = scene::caption("目的地", {15, kTop + 48, kCaptionWidth, kRowHeight});
  region->identifier = "regionCaption";
  // A label takes no touches unless this is set. Tapping the caption opens the list the same way
  // the button does, through doTapGest and then doChang.
  region->userInteractionEnabled = true;
  region->addGestureRecognizer(std::make_shared<platform::TapGestureRecognizer>(act(&CalculerView::doTapGest)));
  root->addSubview(region);
  // The button gets no title: viewDidLoad puts cityLabel on it to show the chosen region.
  changButton = platform::Button::buttonWithType(platform::ButtonType::Custom);
  changButton->frame = {kFieldLeft, kTop + 48, kFieldWidth, kRowHeight};
  changButton->identifier = "changButton";
  changButton->layer.borderWidth = 1;
  changButton->addTargetActionForControlEvents(act(&CalculerView::doChang), platform::ControlEventTouchUpInside);
  root->addSubview(changButton);

  root->addSubview(scene::caption("附加费(元)", {15, kTop + 86, kCaptionWidth, kRowHeight}));
  priceText = scene::numberField("priceText", {kFieldLeft, kTop + 86, kFieldWidth, kRowHeight}, self);
  root->addSubview(priceText);

  root->addSubview(scene::actionButton("doButton1", "计算运费", {15, kTop + 126, kCaptionWidth, 34},
                                       act(&CalculerView::doButton1)));
  results1 = resultLabel("results1", {kFieldLeft + 10, kTop + 126, kFieldWidth - 10, 34});
  // jieSuan refuses exactly this text as no fee, so it must stay equal to kNoFee in
  // CalculerView.cpp.
  results1->text = "0.00元";
  root->addSubview(results1);

  root->addSubview(scene::caption("长宽高(cm)", {15, kTop + 170, kCaptionWidth, kRowHeight}));
  // The three fields are 62 wide at offsets 0, 69 and 138. The last one ends at 105 + 138 + 62 =
  // 305, lining up with the 200-wide fields above.
  longText = scene::numberField("longText", {kFieldLeft, kTop + 170, 62, kRowHeight}, self);
  weightText = scene::numberField("weightText", {kFieldLeft + 69, kTop + 170, 62, kRowHeight}, self);
  heightText = scene::numberField("heightText", {kFieldLeft + 138, kTop + 170, 62, kRowHeight}, self);
  for (const auto& side : {longText, weightText, heightText}) root->addSubview(side);

  root->addSubview(scene::actionButton("doButton2", "计算泡货", {15, kTop + 210, kCaptionWidth, 34},
                                       act(&CalculerView::doButton2)));
  results2 = resultLabel("results2", {kFieldLeft + 10, kTop + 210, kFieldWidth - 10, 34});
  root->addSubview(results2);

  root->addSubview(
      scene::actionButton("jieSuan", "去支付", {15, kTop + 254, screen.width - 30, 40}, act(&CalculerView::jieSuan)));

  // The rules fill the rest of the screen and leave 10 at the bottom. On a 568-high screen that is
  // y 368 with height 190, ending at 558.
  textView = std::make_shared<platform::TextView>(Rect{10, kTop + 304, screen.width - 20, screen.height - kTop - 314});
  textView->identifier = "textView";
  textView->editable = false;
  // A tap on the rules puts the keyboard away.
  textView->addGestureRecognizer(std::make_shared<platform::TapGestureRecognizer>(act(&CalculerView::hiddenTap)));
  root->addSubview(textView);

  // The list starts at kTop + 80, just below the region row's bottom at kTop + 78, and has the
  // fields' width. It ends at kTop + 250, above the pay button at kTop + 254. It starts hidden.
  dataview = std::make_shared<platform::View>(Rect{kFieldLeft, kTop + 80, kFieldWidth, kListHeight});
  dataview->identifier = "dataview";
  dataview->hidden = true;
  tableView1 = std::make_shared<platform::TableView>(Rect{0, 0, kFieldWidth, kListHeight});
  tableView1->identifier = "tableView1";
  tableView1->dataSource = self;
  tableView1->delegate = self;
  dataview->addSubview(tableView1);
  root->addSubview(dataview);

  setView(root);
}

void registerCalculerScene(platform::Storyboard& storyboard, const std::string& sceneIdentifier) {
  // The factory makes a fresh screen for each request.
  storyboard.registerScene(sceneIdentifier, [] { return std::make_shared<CalculerView>(); });
}

}  // namespace movira
