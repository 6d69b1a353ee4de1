#include "info/ExpressReply.h"

#include <array>
#include <algorithm>
#include <memory>
#include <optional>

#include "platform/foundation/Log.h"
#include "platform/services/XmlParser.h"

namespace movira {

namespace {

constexpr std::string_view kData = "Data";
constexpr std::array<std::string_view, 8> kRecordElements = {"ID",         "Name",    "Order",   "Num",
                                                            "UpdateTime", "Message", "ErrCode", "Status"};

// The parser's delegate: collects the texts as the reply's elements end.
class ExpressReplyReader : public platform::XmlParserDelegate {
 public:
  // The text gathered is about as long as the reply at most, so room for it is taken once.
  explicit ExpressReplyReader(std::size_t replyBytes) { resultString.reserve(replyBytes); }

  void parserDidStartDocument(platform::XmlParser&) override { platform::logLine("parser did start"); }

  void parserDidStartElement(platform::XmlParser&, const std::string& name,
                             const std::map<std::string, std::string>&) override {
    if (name == kData) flag = true;
  }

  void parserFoundCharacters(platform::XmlParser&, const std::string& characters) override {
    if (flag) resultString += characters;
    tempStr = characters;
  }

  void parserDidEndElement(platform::XmlParser&, const std::string& name) override {
    if (std::ranges::find(kRecordElements, name) != kRecordElements.end()) records.tDict[name] = tempStr;
    if (name == kData) {
      // The text is handed over once the reply has been read: copying it at every end
      // would cost the square of the reply's length.
      dataLength = resultString.size();
      flag = false;
    }
  }

  // The records once the whole reply has been read.
  ExpressRecords finish() && {
    if (dataLength) {
      resultString.resize(*dataLength);
      records.tempDict[std::string(kData)] = std::move(resultString);
    }
    return std::move(records);
  }

 private:
  ExpressRecords records;
  std::string resultString;
  // How much of the text had been gathered when the last Data element ended.
  std::optional<std::size_t> dataLength;
  std::string tempStr;
  bool flag = false;
};

}  // namespace

std::string ExpressRecords::shownText() const {
  if (const auto status = tDict.find("Status"); status != tDict.end() && status->second == "1") return "暂无记录!";
  const auto data = tempDict.find("Data");
  return data == tempDict.end() ? std::string() : data->second;
}

std::optional<ExpressRecords> readExpressReply(std::string_view bytes) {
  if (bytes.size() > kMostExpressReplyBytes) return std::nullopt;
  auto reader = std::make_shared<ExpressReplyReader>(bytes.size());
  auto parser = platform::XmlParser::overBytes(bytes);
  parser.delegate = reader;
  if (!parser.parse()) return std::nullopt;
  return std::move(*reader).finish();
}

}  // namespace movira
