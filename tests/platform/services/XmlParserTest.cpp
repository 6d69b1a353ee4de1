/*
 * Tests XmlParser by recording every delegate callback as one line and comparing the whole
 * sequence. parseCalls builds a parser over a string, attaches a fresh recorder and runs parse
 * once. It checks that the result agrees with parserError being empty and passes the result out
 * through the optional wellFormed pointer. The cases cover text and entity reporting, documents in
 * other encodings, malformed input, and entity declarations that point at a file or expand without
 * bound.
 */
#include "platform/services/XmlParser.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace platform {
namespace {

// Every callback as one line, in order.
class RecordingParserDelegate : public XmlParserDelegate {
 public:
  void parserDidStartDocument(XmlParser&) override { calls.push_back("document"); }
  void parserDidStartElement(XmlParser&, const std::string& name,
                             const std::map<std::string, std::string>& attributes) override {
    std::string line = "<" + name;
    // Attributes arrive as a std::map, so they are listed in key order, each as key=value without
    // quotes.
    for (const auto& [key, value] : attributes) line += " " + key + "=" + value;
    calls.push_back(line + ">");
  }
  void parserFoundCharacters(XmlParser&, const std::string& characters) override { calls.push_back("'" + characters + "'"); }
  void parserDidEndElement(XmlParser&, const std::string& name) override { calls.push_back("</" + name + ">"); }

  std::vector<std::string> calls;
};

std::vector<std::string> parseCalls(const std::string& xml, bool* wellFormed = nullptr) {
  auto delegate = std::make_shared<RecordingParserDelegate>();
  XmlParser parser(xml);
  parser.delegate = delegate;
  const bool ok = parser.parse();
  if (wellFormed) *wellFormed = ok;
  // A successful parse must leave parserError empty and a failed one must set it.
  EXPECT_EQ(ok, parser.parserError().empty());
  return delegate->calls;
}

TEST(XmlParserTest, ReportsTheDocumentInOrderWithOneRunOfTextBetweenTags) {
  bool wellFormed = false;
  const auto calls = parseCalls(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<Response a=\"1\"><Data>已签收 &amp; 完成\n第二行<i>内</i></Data><Status>0</Status></Response>",
      &wellFormed);
  EXPECT_TRUE(wellFormed);
  // The XML declaration and the newline after it give no callbacks; &amp; is decoded, and the text
  // up to <i>, its newline included, comes as one run.
  EXPECT_EQ(calls, (std::vector<std::string>{"document", "<Response a=1>", "<Data>", "'已签收 & 完成\n第二行'", "<i>",
                                             "'内'", "</i>", "</Data>", "<Status>", "'0'", "</Status>",
                                             "</Response>"}));
}

TEST(XmlParserTest, ReadsADocumentInTheEncodingItDeclaresAndReportsUtf8) {
  // "<r>运单é</r>" as UTF-16 with its byte-order mark, little and big end first.
  const std::string utf16le("\xFF\xFE<\0r\0>\0\xD0\x8F\x55\x53\xE9\0<\0/\0r\0>\0", 22);
  const std::string utf16be("\xFE\xFF\0<\0r\0>\x8F\xD0\x53\x55\0\xE9\0<\0/\0r\0>", 22);
  struct Case {
    const char* name;
    std::string xml;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"latin-1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r>caf\xE9</r>", "caf\u00E9"},
      {"utf-16le", utf16le, "\u8FD0\u5355\u00E9"},
      {"utf-16be", utf16be, "\u8FD0\u5355\u00E9"},
      {"utf-8", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><r>\u8FD0\u5355\u00E9</r>", "\u8FD0\u5355\u00E9"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bool wellFormed = false;
    // Whatever the input encoding, the text reaches the delegate as UTF-8.
    EXPECT_EQ(parseCalls(c.xml, &wellFormed), (std::vector<std::string>{"document", "<r>", "'" + c.text + "'", "</r>"}));
    EXPECT_TRUE(wellFormed);
  }
}

TEST(XmlParserTest, AMalformedDocumentFailsAfterTheCallbacksBeforeTheFault) {
  // Empty input, an unclosed element, non-XML text and a mismatched end tag all fail, yet each
  // still reports the document start first.
  for (const char* xml : {"", "<html><body>502 Bad Gateway</body>", "{\"Status\":\"1\"}",
                                "<a><Status>1</Status></b>"}) {
    SCOPED_TRACE(xml);
    bool wellFormed = true;
    const auto calls = parseCalls(xml, &wellFormed);
    EXPECT_FALSE(wellFormed);
    EXPECT_EQ(calls.front(), "document");
  }
  // With the mismatched end tag every callback before </b> is delivered and nothing after it.
  EXPECT_EQ(parseCalls("<a><Status>1</Status></b>"),
            (std::vector<std::string>{"document", "<a>", "<Status>", "'1'", "</Status>"}));
}

TEST(XmlParserTest, LoadsNoExternalEntityAndBoundsExpansion) {
  // Writes a file with a known marker under the directory named by the environment variable, then
  // declares an external entity pointing at it.
  const auto secret = std::filesystem::path(std::getenv("MOVIRA_HOME")) / "secret.txt";
  std::ofstream(secret) << "TOPSECRET";
  const auto calls = parseCalls("<!DOCTYPE r [<!ENTITY x SYSTEM \"file://" + secret.string() +
                                "\">]><r><Data>&x;</Data></r>");
  // The marker may not appear in any callback, whether the entity is dropped or the parse fails.
  for (const auto& call : calls) EXPECT_EQ(call.find("TOPSECRET"), std::string::npos) << call;

  std::string laughs = "<?xml version=\"1.0\"?><!DOCTYPE lolz [<!ENTITY lol \"lollollollollollollollollollol\">";
  std::string previous = "lol";
  // Each of nine levels references the one before ten times; the base is 30 characters, so lol9
  // would expand to 30 × 10^9 characters, about 30 GB.
  for (int level = 1; level <= 9; ++level) {
    const std::string name = "lol" + std::to_string(level);
    laughs += "<!ENTITY " + name + " \"";
    for (int i = 0; i < 10; ++i) laughs += "&" + previous + ";";
    laughs += "\">";
    previous = name;
  }
  laughs += "]><lolz>&" + previous + ";</lolz>";
  bool wellFormed = true;
  const auto expanded = parseCalls(laughs, &wellFormed);
  EXPECT_FALSE(wellFormed);
  std::size_t text = 0;
  for (const auto& call : expanded) text += call.size();
  // The parse must fail, and all recorded callback text together must stay under 64 MiB
  // (67,108,864 bytes).
  EXPECT_LT(text, 64u << 20);
}

}  // namespace
}  // namespace platform
