#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace movira {

// What a tracking reply told: the texts of its record elements and of its Data elements.
struct ExpressRecords {
  // The last run of character data before the end of each of ID, Name, Order, Num,
  // UpdateTime, Message, ErrCode and Status, by element name.
  std::map<std::string, std::string> tDict;
  // "Data": the text of every Data element so far, one after another, nested text included.
  std::map<std::string, std::string> tempDict;

  // What the tracking screen shows: "暂无记录!" for Status "1", else the Data text.
  std::string shownText() const;
};

// A reply is read only up to this size; a larger one is no tracking reply.
inline constexpr std::size_t kMostExpressReplyBytes = 1 << 20;

// Reads a tracking service reply on the calling thread: the records, or nothing when the
// reply is not well-formed XML or is too large.
std::optional<ExpressRecords> readExpressReply(std::string_view bytes);

}  // namespace movira
