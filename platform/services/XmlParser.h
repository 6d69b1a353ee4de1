#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class XmlParser;

// Every operation is optional.
class XmlParserDelegate {
 public:
  virtual ~XmlParserDelegate() = default;
  virtual void parserDidStartDocument(XmlParser&) {}
  virtual void parserDidStartElement(XmlParser&, const std::string& /*elementName*/,
                                     const std::map<std::string, std::string>& /*attributes*/) {}
  // One run of character data: all the text between two tags, entities replaced.
  virtual void parserFoundCharacters(XmlParser&, const std::string& /*characters*/) {}
  virtual void parserDidEndElement(XmlParser&, const std::string& /*elementName*/) {}
};

// Reads an XML document on expat and tells the delegate, in document order, of the start of
// the document, each element start, each run of character data and each element end. No
// external entity or DTD is ever loaded, and entity expansion is bounded, so a reply cannot
// make the parser read files or grow without end. Runs on the calling thread.
class XmlParser {
 public:
  explicit XmlParser(std::string data) : data_(std::move(data)) {}
  // Reads bytes that the caller keeps unchanged until parse() has returned, without a copy.
  static XmlParser overBytes(std::string_view bytes) {
    XmlParser parser{std::string()};
    parser.borrowed_ = bytes;
    return parser;
  }

  std::weak_ptr<XmlParserDelegate> delegate;

  // Whether the document was well formed; the callbacks up to an error have been made.
  bool parse();
  // Why the last parse failed; empty after a success.
  const std::string& parserError() const { return error_; }

 private:
  std::string data_;
  std::optional<std::string_view> borrowed_;
  std::string error_;
};

}  // namespace platform
