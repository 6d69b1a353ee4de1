#pragma once

#include <memory>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "sending/StarTable.h"

namespace movira {

// One rating on the courier page: five stars and the customer's comment.
class ScanCourieTableViewCell : public platform::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "inder";

  // The cell as its nib lays it out, under the reuse identifier, stars empty.
  static std::shared_ptr<ScanCourieTableViewCell> loadFromNib();

  // The stars from left to right.
  std::shared_ptr<platform::ImageView> s1, s2, s3, s4, s5;
  std::shared_ptr<platform::Label> pijiaLable;

  StarTable::Views stars() const { return {s1, s2, s3, s4, s5}; }

 private:
  ScanCourieTableViewCell();
};

}  // namespace movira
