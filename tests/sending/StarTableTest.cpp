/*
 * Checks StarTable, which maps a rating text to five star image names and draws them into five
 * image views. starsFor answers only exact texts from "0.0" to "5.0" in halves; draw leaves the
 * views untouched for any other text.
 */
#include "sending/StarTable.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace movira {
namespace {

using Images = StarTable::Images;

// A rating text with its five images expected, left to right.
struct Row {
  const char* rating;
  Images stars;
};

TEST(StarTableTest, EveryKeyGivesItsRow) {
  // Each whole point gives a "22", a remaining half gives one "24", and the rest are "20". "0.0"
  // is the exception.
  const Row rows[] = {
      {"0.0", {"24", "20", "20", "20", "20"}},  // drawn like "0.5"
      {"0.5", {"24", "20", "20", "20", "20"}},
      {"1.0", {"22", "20", "20", "20", "20"}},
      {"1.5", {"22", "24", "20", "20", "20"}},
      {"2.0", {"22", "22", "20", "20", "20"}},
      {"2.5", {"22", "22", "24", "20", "20"}},
      {"3.0", {"22", "22", "22", "20", "20"}},
      {"3.5", {"22", "22", "22", "24", "20"}},
      {"4.0", {"22", "22", "22", "22", "20"}},
      {"4.5", {"22", "22", "22", "22", "24"}},
      {"5.0", {"22", "22", "22", "22", "22"}},
  };
  for (const auto& row : rows) EXPECT_EQ(StarTable::starsFor(row.rating), row.stars) << row.rating;
}

TEST(StarTableTest, OnlyExactKeysHaveARow) {
  // Near-misses get no row: other precisions, padding, values out of range, negatives, empty text
  // and non-numeric text.
  for (const char* text : {"4.4", "3", "3.00", " 3.0", "3.0 ", "5.5", "-0.5", "-0.0", "10.0", "", "三"}) {
    EXPECT_EQ(StarTable::starsFor(text), std::nullopt) << '"' << text << '"';
  }
}

TEST(StarTableTest, DrawSetsTheViewsLeftToRightAndLeavesThemForAnUnknownText) {
  StarTable::Views views;
  // Every view starts with the "nib" image, so any change shows.
  for (auto& view : views) view = std::make_shared<platform::ImageView>(platform::Rect{}, "nib");

  StarTable::draw("2.5", views);
  const Images drawn{"22", "22", "24", "20", "20"};
  for (std::size_t i = 0; i < views.size(); ++i) EXPECT_EQ(views[i]->image, drawn[i]) << "star " << i + 1;

  // "4.4" has no row, so the views still show what "2.5" drew.
  StarTable::draw("4.4", views);
  for (std::size_t i = 0; i < views.size(); ++i) EXPECT_EQ(views[i]->image, drawn[i]) << "star " << i + 1;
}

}  // namespace
}  // namespace movira
