/*
 * Runs the fee calculator. viewDidLoad fills the region list and the zone tables, and the screen
 * also answers the list's calls and filters typing into the number fields. The chosen region's
 * name is kept in cityLabel: the list's selection sets it and the fee lookup reads it. doButton1
 * turns that name into a zone and prices the weight from the zone's pair in num. doButton2 checks
 * the sides against their limits and shows the volumetric weight. jieSuan pays only when results1
 * holds an actual fee rather than a placeholder or an error text.
 */
#include "orders/CalculerView.h"

#include <optional>
#include <string_view>

#include "platform/foundation/Text.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ProgressOverlay.h"

namespace movira {

namespace {

constexpr double kMostKilograms = 50;
constexpr double kLongestSide = 160;
constexpr double kLongestTwoSides = 180;
// Volumetric weight is the cubic centimetres divided by this, so 60 × 50 × 40 / 6000 gives 20.
constexpr double kVolumeDivisor = 6000;
constexpr platform::Seconds kLimitMessageTime{1.5};
// Every character of a replacement must be one of these.
constexpr std::string_view kTypedCharacters = "0123456789.";
constexpr const char* kIncomplete = "输入信息不完整";
constexpr const char* kFirstRegion = "同城";
// What results1 shows before any fee; the pay action takes it as no fee.
constexpr const char* kNoFee = "0.00元";
constexpr const char* kOverweight = "物品大于50kg!";
constexpr const char* kNoResult = "结果不存在";

const char* const kExplanation =
    "说明:\n        1、快递首重标准均为1公斤，单件快件重量不超过50公斤。\n        2、泡货转换重量标准 = "
    "（长x宽x高）厘米/6000。\n        3、快递费计算公式：快递费=首重价+续重价x（总重-1）。\n        "
    "4、快件单变长不超过160厘米，两边之和不超过180厘米，三边之和不超过280厘米。";

// Counts an absent text the same as an empty one.
bool isEmpty(const Text& text) { return !text || text->empty(); }

}  // namespace

void CalculerView::viewDidLoad() {
  PaymentScreen::viewDidLoad();
  tableView1->backgroundColor = platform::Color::fromRGB(243, 243, 243);
  textView->text = kExplanation;
  // Each of these 32 names sits in exactly one zone of allCity (1 + 23 + 4 + 4), so a region
  // picked from the list always finds a zone.
  arr = {"海南", "西藏", "新疆", "内蒙古", "广西", "福建", "黑龙江", "吉林", "广东", "四川", "安徽",
         "宁夏", "青海", "甘肃", "云南", "贵州", "江西", "湖南", "山西", "河北", "辽宁", "湖北",
         "山东", "重庆", "天津", "陕西", "浙江", "江苏", "上海", "北京", "同城", "河南"};
  allCity = {{"同城"},
             {"广东", "四川", "安徽", "宁夏", "青海", "甘肃", "云南", "贵州", "江西", "湖南", "山西", "河北",
              "辽宁", "湖北", "山东", "重庆", "天津", "陕西", "浙江", "江苏", "上海", "北京", "河南"},
             {"广西", "福建", "黑龙江", "吉林"},
             {"海南", "西藏", "新疆", "内蒙古"}};
  // Indexed by zone: the first-kilogram price, then the price of each further kilogram.
  num = {{"10", "3"}, {"15", "5"}, {"15", "8"}, {"20", "15"}};
  cityLabel = std::make_shared<platform::Label>(platform::Rect{0, 0, 120, 30});
  cityLabel->identifier = "cityLabel";
  cityLabel->backgroundColor = platform::Color::clear();
  cityLabel->text = kFirstRegion;
  cityLabel->font = platform::Font::systemFont(17);
  cityLabel->textColor = platform::Color::black();
  changButton->addSubview(cityLabel);
  const auto self = std::static_pointer_cast<CalculerView>(shared_from_this());
  bgImageView->addGestureRecognizer(
      std::make_shared<platform::TapGestureRecognizer>(platform::whileAlive(self, &CalculerView::clickCityTap)));
}

// Scans the zones in order and returns the first one that holds the name. The result kNoZone (8)
// lies past num's four entries, so callers must check for it before indexing num.
int CalculerView::searchCity1(const Text& city) const {
  for (std::size_t zone = 0; zone < allCity.size(); ++zone) {
    for (const auto& name : allCity[zone])
      if (name == city) return static_cast<int>(zone);
  }
  return kNoZone;
}

// Besides putting the keyboard away, this also closes the region list.
void CalculerView::hiddenTap() {
  wideText->resignFirstResponder();
  priceText->resignFirstResponder();
  dataview->hidden = true;
  longText->resignFirstResponder();
  weightText->resignFirstResponder();
  heightText->resignFirstResponder();
}

void CalculerView::doChang() {
  hiddenTap();
  dataview->hidden = false;
}

void CalculerView::doTapGest() { doChang(); }

void CalculerView::clickCityTap() { dataview->hidden = true; }

void CalculerView::doButton1() {
  hiddenTap();
  // Clearing the result first means every early return below leaves it empty, and jieSuan then
  // refuses to pay.
  results1->text.reset();
  const double extra = decimalValue(priceText->text);
  const double weight = decimalValue(wideText->text);
  const int zone = searchCity1(cityLabel->text);
  // An extra amount that could not be charged to the cent says as little as an empty one; a
  // weight or a side too large is refused by its limit.
  if (priceText->text.empty() || !chargedAmount(extra) || wideText->text.empty() || isEmpty(cityLabel->text)) {
    platform::ProgressOverlay::showErrorWithStatus(kIncomplete);
    return;
  }
  // Exactly 50 kg is still accepted.
  if (weight > kMostKilograms) {
    platform::ProgressOverlay::showErrorWithStatus("您输入的物品大于50kg", kLimitMessageTime);
    results1->text = kOverweight;
    return;
  }
  if (zone == kNoZone) {
    results1->text = kNoResult;
    return;
  }
  const auto& prices = num[static_cast<std::size_t>(zone)];
  const double first = decimalValue(prices[0]);
  const double further = decimalValue(prices[1]);
  // Up to 1 kg costs only the first-kilogram price. For example, 2.5 kg to 同城 with no extra amount
  // costs 10 + 1.5 × 3 = 14.5. 3 kg to zone 3 with an extra 2 costs 2 + 20 + 2 × 15 = 52.
  const double fee = weight <= 1 ? extra + first : extra + (first + (weight - 1) * further);
  // The fee is what this screen charges: an extra amount that takes it beyond what can be
  // charged exactly is refused as a larger one is.
  const Text shown = chargedAmount(fee);
  if (!shown) {
    platform::ProgressOverlay::showErrorWithStatus(kIncomplete);
    return;
  }
  results1->text = shown;
}

void CalculerView::doButton2() {
  hiddenTap();
  if (longText->text.empty() || weightText->text.empty() || heightText->text.empty()) {
    platform::ProgressOverlay::showErrorWithStatus(kIncomplete);
    return;
  }
  const double l = decimalValue(longText->text);
  const double w = decimalValue(weightText->text);
  const double h = decimalValue(heightText->text);
  std::optional<std::string> message;
  // A single side over the limit is reported before any pair of sides. So 170, 5, 5 gives the
  // single-side message, while 100, 90, 10 gives the two-sides message because 100 + 90 = 190.
  if (l > kLongestSide || w > kLongestSide || h > kLongestSide) {
    message = "单边长度大于160cm";
  } else if (l + w > kLongestTwoSides || w + h > kLongestTwoSides || l + h > kLongestTwoSides) {
    message = "两边之和大于180cm";
  }
  if (message) {
    platform::ProgressOverlay::showErrorWithStatus(*message, kLimitMessageTime);
    results2->text = message;
    return;
  }
  results2->text = platform::formatFixed(l * w * h / kVolumeDivisor);
}

void CalculerView::jieSuan() {
  dataview->hidden = true;
  const Text& fee = results1->text;
  // These are the exact texts doButton1 and the scene write. Changing one of those constants
  // changes what is refused here.
  if (isEmpty(fee) || fee == kNoFee || fee == kOverweight || fee == kNoResult) {
    showNotice("请确认计算结果是否存在");
    return;
  }
  payOrder();
}

// An absent fee is sent as an empty text.
Text CalculerView::getOrderInfo() { return orderInfoFor(results1->text.value_or("")); }

// The list has one section; every section gets the whole list.
int CalculerView::tableViewNumberOfRowsInSection(platform::TableView&, int) { return static_cast<int>(arr.size()); }

std::shared_ptr<platform::TableViewCell> CalculerView::tableViewCellForRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath) {
  static constexpr const char* kReuse = "flag";
  auto cell = tableView.dequeueReusableCellWithIdentifier(kReuse);
  if (!cell) cell = std::make_shared<platform::TableViewCell>(platform::TableViewCellStyle::Subtitle, kReuse);
  // at throws on a row past the end of arr.
  cell->textLabel->text = arr.at(static_cast<std::size_t>(indexPath.row));
  cell->accessoryType = platform::TableViewCellAccessoryType::DisclosureIndicator;
  // The table draws on the list's own grey.
  cell->backgroundColor = platform::Color::clear();
  return cell;
}

void CalculerView::tableViewDidSelectRowAtIndexPath(platform::TableView&, const platform::IndexPath& indexPath) {
  // Only the name is kept. The zone is looked up from it when the fee is next computed.
  cityLabel->text = arr.at(static_cast<std::size_t>(indexPath.row));
  cityLabel->textColor = platform::Color::black();
  dataview->hidden = true;
}

bool CalculerView::textFieldShouldChangeCharactersInRangeReplacementString(platform::TextField&, platform::TextRange,
                                                                         const std::string& string) {
  // An empty replacement, which is a deletion, has no characters outside the set, so it is always
  // allowed.
  return string.find_first_not_of(kTypedCharacters) == std::string::npos;
}

}  // namespace movira
