#pragma once

#include <compare>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

namespace platform {

struct IndexPath {
  int section = 0;
  int row = 0;

  static IndexPath forRowInSection(int row, int section) { return {section, row}; }
  auto operator<=>(const IndexPath&) const = default;
};

enum class TableViewCellStyle { Default, Value1, Value2, Subtitle };
enum class TableViewCellAccessoryType { None, DisclosureIndicator, DetailDisclosureButton, Checkmark };
enum class TableViewCellSelectionStyle { None, Blue, Gray };

// One row of a table. Its own views go in contentView; the styled labels are there already.
class TableViewCell : public View {
 public:
  explicit TableViewCell(TableViewCellStyle style = TableViewCellStyle::Default,
                         std::optional<std::string> reuseIdentifier = std::nullopt);

  std::string kind() const override { return "tableCell"; }

  const TableViewCellStyle style;
  const std::optional<std::string> reuseIdentifier;
  const std::shared_ptr<View> contentView;
  const std::shared_ptr<Label> textLabel;
  // Only the styles with a second text have it.
  const std::shared_ptr<Label> detailTextLabel;
  const std::shared_ptr<ImageView> imageView;
  TableViewCellAccessoryType accessoryType = TableViewCellAccessoryType::None;
  TableViewCellSelectionStyle selectionStyle = TableViewCellSelectionStyle::Blue;
  bool selected = false;

  // Called when the table hands the cell out again for another row.
  virtual void prepareForReuse() {}
  // Puts contentView (under the cell's other views) and its labels in place for the style.
  void layoutSubviews() override;
};

}  // namespace platform
