/*
 * Builds the rating cell in code, since the constructor is private and only loadFromNib adds the
 * subviews: a 320 by 108 frame, five empty stars in a row, and a multi-line comment label below
 * them, each named after its outlet.
 */
#include "sending/ScanCourieTableViewCell.h"

#include <string>

namespace movira {

namespace {

constexpr double kStarSide = 20;
constexpr double kStarPitch = 24;
constexpr double kLeft = 15;

}  // namespace

ScanCourieTableViewCell::ScanCourieTableViewCell()
    : platform::TableViewCell(platform::TableViewCellStyle::Default, kReuseIdentifier) {}

std::shared_ptr<ScanCourieTableViewCell> ScanCourieTableViewCell::loadFromNib() {
  std::shared_ptr<ScanCourieTableViewCell> cell(new ScanCourieTableViewCell());
  cell->frame = {0, 0, 320, 108};
  int index = 0;
  // Each star sits kStarPitch right of the one before, so the third (index 2) starts at x 15 + 2 ×
  // 24 = 63; the pre-increment names the first star "s1".
  for (auto* star : {&cell->s1, &cell->s2, &cell->s3, &cell->s4, &cell->s5}) {
    *star = std::make_shared<platform::ImageView>(platform::Rect{kLeft + index * kStarPitch, 12, kStarSide, kStarSide},
                                                  StarTable::kEmptyStar);
    (*star)->identifier = "s" + std::to_string(++index);
    cell->contentView->addSubview(*star);
  }
  cell->pijiaLable = std::make_shared<platform::Label>(platform::Rect{kLeft, 40, 290, 60});
  cell->pijiaLable->identifier = "pijiaLable";
  cell->pijiaLable->numberOfLines = 0;
  cell->pijiaLable->font = platform::Font::systemFont(14);
  cell->contentView->addSubview(cell->pijiaLable);
  return cell;
}

}  // namespace movira
