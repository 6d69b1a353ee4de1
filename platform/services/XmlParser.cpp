#include "platform/services/XmlParser.h"

// The library's build settings, so that its entity-expansion limits are declared.
#include <expat_config.h>
// clang-format off
#include <expat.h>
// clang-format on

#include <climits>

namespace platform {
namespace {

// Expanded entities may come to at most this many times the document, past a first MiB.
constexpr float kMostAmplification = 10.0F;
constexpr unsigned long long kAmplificationThreshold = 1 << 20;

// Gathers the pieces in which expat reports text into one run between two tags.
struct Reading {
  XmlParser& parser;
  XmlParserDelegate* delegate;
  std::string characters;

  // The run's buffer is kept for the next run, so that reading costs no allocation per run.
  void flushCharacters() {
    if (characters.empty()) return;
    if (delegate) delegate->parserFoundCharacters(parser, characters);
    characters.clear();
  }
};

void XMLCALL startElement(void* data, const XML_Char* name, const XML_Char** attributes) {
  auto& reading = *static_cast<Reading*>(data);
  reading.flushCharacters();
  std::map<std::string, std::string> pairs;
  for (int i = 0; attributes[i] && attributes[i + 1]; i += 2) pairs[attributes[i]] = attributes[i + 1];
  if (reading.delegate) reading.delegate->parserDidStartElement(reading.parser, name, pairs);
}

void XMLCALL endElement(void* data, const XML_Char* name) {
  auto& reading = *static_cast<Reading*>(data);
  reading.flushCharacters();
  if (reading.delegate) reading.delegate->parserDidEndElement(reading.parser, name);
}

void XMLCALL characterData(void* data, const XML_Char* text, int length) {
  static_cast<Reading*>(data)->characters.append(text, static_cast<std::size_t>(length));
}

}  // namespace

bool XmlParser::parse() {
  error_.clear();
  const auto listener = delegate.lock();
  Reading reading{*this, listener.get(), {}};
  std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> expat(XML_ParserCreate(nullptr), &XML_ParserFree);
  if (!expat) {
    error_ = "out of memory";
    return false;
  }
  // No encoding forced: the document's declaration or byte-order mark decides, and expat
  // reports every text in UTF-8 whatever the document was written in.
  XML_SetUserData(expat.get(), &reading);
  XML_SetElementHandler(expat.get(), startElement, endElement);
  XML_SetCharacterDataHandler(expat.get(), characterData);
  XML_SetParamEntityParsing(expat.get(), XML_PARAM_ENTITY_PARSING_NEVER);
  XML_SetBillionLaughsAttackProtectionMaximumAmplification(expat.get(), kMostAmplification);
  XML_SetBillionLaughsAttackProtectionActivationThreshold(expat.get(), kAmplificationThreshold);
  if (listener) listener->parserDidStartDocument(*this);
  const std::string_view data = borrowed_.value_or(data_);
  if (data.size() > static_cast<std::size_t>(INT_MAX)) {
    error_ = "the document is too large";
    return false;
  }
  if (XML_Parse(expat.get(), data.data(), static_cast<int>(data.size()), XML_TRUE) != XML_STATUS_OK) {
    error_ = XML_ErrorString(XML_GetErrorCode(expat.get()));
    return false;
  }
  return true;
}

}  // namespace platform
