/*
 * Builds a cell's views and lays them out for its style. The constructor makes every view, with a
 * detail label only for styles other than Default; the first layoutSubviews puts contentView at
 * the back and fills it, and every layout then sets frames from the cell's current size and
 * whether the image view holds an image.
 */
#include "platform/ui/TableViewCell.h"

#include <algorithm>

namespace platform {

namespace {

std::shared_ptr<Label> detailLabelFor(TableViewCellStyle style) {
  // Default gets no detail label, so only the other styles may touch it in layout.
  if (style == TableViewCellStyle::Default) return nullptr;
  auto label = std::make_shared<Label>();
  label->font = Font::systemFont(12);
  label->textColor = Color::gray();
  return label;
}

}  // namespace

TableViewCell::TableViewCell(TableViewCellStyle style, std::optional<std::string> reuseIdentifier)
    : style(style),
      reuseIdentifier(std::move(reuseIdentifier)),
      contentView(std::make_shared<View>()),
      textLabel(std::make_shared<Label>()),
      detailTextLabel(detailLabelFor(style)),
      imageView(std::make_shared<ImageView>()) {
}

void TableViewCell::layoutSubviews() {
  // Attaches the views once; later layouts find contentView already inside this cell and only move
  // frames.
  if (contentView->superview().get() != this) {
    insertSubviewAtIndex(contentView, 0);
    contentView->addSubview(imageView);
    contentView->addSubview(textLabel);
    if (detailTextLabel) contentView->addSubview(detailTextLabel);
  }
  contentView->frame = bounds();
  const double inset = 15;
  const double h = frame.height;
  // A set image gets a 30 by 30 square, 15 from the left and centred vertically, and the text
  // starts at 60: in a 320 by 44 cell the image sits at 15, 7 and the text is 245 wide.
  imageView->frame = imageView->image ? Rect{inset, (h - 30) / 2, 30, 30} : Rect{};
  const double left = imageView->image ? inset * 2 + 30 : inset;
  // Clamped so a cell narrower than the insets gives zero-width labels rather than negative ones.
  const double width = std::max(0.0, frame.width - left - inset);
  switch (style) {
    case TableViewCellStyle::Default:
      textLabel->frame = {left, 0, width, h};
      break;
    case TableViewCellStyle::Subtitle:
      textLabel->frame = {left, 0, width, h * 0.6};
      detailTextLabel->frame = {left, h * 0.6, width, h * 0.4};
      break;
    case TableViewCellStyle::Value1:
    case TableViewCellStyle::Value2:
      // Value1 and Value2 both split the text width evenly between the two labels.
      textLabel->frame = {left, 0, width / 2, h};
      detailTextLabel->frame = {left + width / 2, 0, width / 2, h};
      break;
  }
}

}  // namespace platform
