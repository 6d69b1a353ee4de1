#include "info/ExpressReply.h"

#include <array>
#include <algorithm>
#include <memory>

#include "platform/foundation/Log.h"
#include "platform/services/XmlParser.h"

namespace movira {

namespace {

constexpr std::array<std::string_view, 8> kRecordElements = {"ID",         "Name",    "Order",   "Num",
                                                            "UpdateTime", "Message", "ErrCode", "Status"};

// The parser's delegate: collects the texts as the reply's elements end.
class ExpressReplyReader : public platform::XmlParserDelegate {
 public:
  void parserDidStartDocument(platform::XmlParser&) override { platform::logLine("parser did start"); }

  void parserDidStartElement(platform::XmlParser&, const std::string& name,
                             const std::map<std::string, std::string>&) override {
    if (name == "Data") flag = true;
  }

  void parserFoundCharacters(platform::XmlParser&, const std::string& characters) override {
    if (flag) resultString += characters;
    tempStr = characters;
  }

  void parserDidEndElement(platform::XmlParser&, const std::string& name) override {
    if (std::ranges::find(kRecordElements, name) != kRecordElements.end()) records.tDict[name] = tempStr;
    if (name == "Data") {
      records.tempDict["Data"] = resultString;
      flag = false;
    }
  }

  ExpressRecords records;

 private:
  std::string resultString;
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
  auto reader = std::make_shared<ExpressReplyReader>();
  platform::XmlParser parser{std::string(bytes)};
  parser.delegate = reader;
  if (!parser.parse()) return std::nullopt;
  return std::move(reader->records);
}

}  // namespace movira
