#include "platform/services/PageNesting.h"

#include <gumbo.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace platform {

namespace {

enum Trait : unsigned {
  kVoid = 1,           // never open: br, img
  kRawText = 2,        // holds text up to its end tag: script, style
  kSpecial = 4,        // an end tag of another kind does not close past it
  kBoundary = 8,       // an end tag does not reach past it (the parser's scope)
  kFormatting = 16,    // reopened by the parser after an implicit close
  kClosesParagraph = 32,
  kListItem = 64,
  kDefinition = 128,
  kCell = 256,
  kRow = 512,
  kHeading = 1024,
  kOption = 2048,
  kPlainText = 4096,   // the rest of the page is text
  kDocument = 8192,    // html, head and body
  kForeign = 16384,    // svg and math, inside which the rules of HTML hold no more
  kTablePart = 32768,  // no element at all outside a table
  kBreakout = 65536,   // leaves svg and math for HTML again
};

// By the parser's own tag numbers: every tag it does not know is one and the same to it.
const std::vector<unsigned>& traitsByTag() {
  static const std::vector<unsigned> table = [] {
    std::vector<unsigned> t(GUMBO_TAG_LAST + 1, 0);
    const auto mark = [&t](std::initializer_list<const char*> names, unsigned trait) {
      for (const char* name : names)
        if (const GumboTag tag = gumbo_tag_enum(name); tag != GUMBO_TAG_UNKNOWN) t[tag] |= trait;
    };
    mark({"area", "base", "basefont", "bgsound", "br", "col", "embed", "frame", "hr", "image", "img", "input",
          "keygen", "link", "meta", "param", "source", "track", "wbr"},
         kVoid);
    mark({"script", "style", "xmp", "iframe", "noembed", "noframes", "textarea", "title"}, kRawText);
    mark({"address", "applet", "area", "article", "aside", "base", "basefont", "bgsound", "blockquote", "body", "br",
          "button", "caption", "center", "col", "colgroup", "dd", "details", "dir", "div", "dl", "dt", "embed",
          "fieldset", "figcaption", "figure", "footer", "form", "frame", "frameset", "h1", "h2", "h3", "h4", "h5",
          "h6", "head", "header", "hgroup", "hr", "html", "iframe", "img", "input", "keygen", "li", "link",
          "listing", "main", "marquee", "menu", "meta", "nav", "noembed", "noframes", "noscript", "object", "ol",
          "p", "param", "plaintext", "pre", "script", "search", "section", "select", "source", "style", "summary",
          "table", "tbody", "td", "template", "textarea", "tfoot", "th", "thead", "title", "tr", "track", "ul",
          "wbr", "xmp"},
         kSpecial);
    mark({"applet", "button", "caption", "html", "marquee", "object", "ol", "select", "table", "td", "template", "th",
          "ul"},
         kBoundary);
    mark({"a", "b", "big", "code", "em", "font", "i", "nobr", "s", "small", "strike", "strong", "tt", "u"},
         kFormatting);
    mark({"address", "article", "aside", "blockquote", "center", "dd", "details", "dialog", "dir", "div", "dl", "dt",
          "fieldset", "figcaption", "figure", "footer", "form", "h1", "h2", "h3", "h4", "h5", "h6", "header",
          "hgroup", "hr", "li", "listing", "main", "menu", "nav", "ol", "p", "plaintext", "pre", "search",
          "section", "summary", "ul", "xmp"},
         kClosesParagraph);
    mark({"li"}, kListItem);
    mark({"dd", "dt"}, kDefinition);
    mark({"td", "th"}, kCell);
    mark({"td", "th", "tr"}, kRow);
    mark({"h1", "h2", "h3", "h4", "h5", "h6"}, kHeading);
    mark({"option"}, kOption);
    mark({"plaintext"}, kPlainText);
    mark({"html", "head", "body"}, kDocument);
    mark({"svg", "math"}, kForeign);
    mark({"caption", "col", "colgroup", "tbody", "td", "tfoot", "th", "thead", "tr"}, kTablePart);
    mark({"b", "big", "blockquote", "body", "br", "center", "code", "dd", "div", "dl", "dt", "em", "embed", "font", "h1",
          "h2", "h3", "h4", "h5", "h6", "head", "hr", "i", "img", "li", "listing", "menu", "meta", "nobr", "ol", "p",
          "pre", "ruby", "s", "small", "span", "strong", "strike", "sub", "sup", "table", "tt", "u", "ul", "var"},
         kBreakout);
    return t;
  }();
  return table;
}

GumboTag tagOf(const std::string& name) { return gumbo_tagn_enum(name.data(), static_cast<unsigned>(name.size())); }

// The traits by which a new element closes the current one, as a new list item closes the last.
unsigned siblingTraits(unsigned traits) {
  for (const unsigned group : {kListItem, kDefinition, kRow, kHeading, kOption})
    if (traits & group) return group == kRow && (traits & kCell) ? kCell : group;
  return 0;
}

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
bool endsName(char c) { return isSpace(c) || c == '/' || c == '>'; }

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

class OpenElements {
 public:
  explicit OpenElements(std::size_t deepest) : deepest_(deepest) {}

  bool inForeign() const { return !foreignRoots_.empty(); }
  bool inTable() const { return topmost(GUMBO_TAG_TABLE).has_value(); }
  bool withinBound() const { return deepest_ >= kImplied && reached_ + kImplied <= deepest_; }

  void start(GumboTag tag, unsigned traits) {
    noteBreakout(traits);
    // Inside svg and math every tag nests: none closes another.
    if (inForeign()) traits &= ~(kClosesParagraph | kListItem | kDefinition | kCell | kRow | kHeading | kOption);
    if (traits & kClosesParagraph) {
      const auto paragraph = topmost(GUMBO_TAG_P);
      if (paragraph && inScope(*paragraph)) closeFrom(*paragraph);
    }
    if (const unsigned sibling = siblingTraits(traits))
      while (!open_.empty() && (open_.back().traits & sibling)) pop();
    where_[tag].push_back(open_.size());
    if (traits & kSpecial) specials_.push_back(open_.size());
    if (traits & kBoundary) boundaries_.push_back(open_.size());
    const std::size_t weight = tag == GUMBO_TAG_TABLE ? 3 : 1;
    open_.push_back({tag, traits, weight});
    depth_ += weight;
    if (traits & kForeign) foreignRoots_.push_back(open_.size() - 1);
    note();
  }

  // An element that holds no other: void, or holding text alone.
  void leaf(GumboTag tag, unsigned traits) {
    start(tag, traits);
    pop();
  }

  void end(GumboTag tag, unsigned traits) {
    noteBreakout(traits);
    // Inside svg and math the parser matches end tags by name: only the root's own is sure,
    // and not once HTML broke out of it.
    if (inForeign() && !(traits & kForeign)) return;
    const auto at = topmost(tag);
    if (at && open_[*at].brokenOut) return;
    if (!at) {
      // Still in the parser's list of formatting elements: the end tag takes it out.
      if (lingeringByTag_[tag] > 0) {
        --lingeringByTag_[tag];
        --lingering_;
      }
      return;
    }
    const bool reachable = (traits & kSpecial) ? inScope(*at) : specials_.empty() || specials_.back() < *at;
    if (reachable) closeFrom(*at);
  }

 private:
  struct Open {
    GumboTag tag;
    unsigned traits;
    std::size_t weight;
    bool brokenOut = false;
  };

  // A tag of HTML inside svg or math makes the parser close them where this cannot follow:
  // their own end tag no longer closes anything here.
  void noteBreakout(unsigned traits) {
    if (!(traits & kBreakout)) return;
    for (auto root = foreignRoots_.rbegin(); root != foreignRoots_.rend() && !open_[*root].brokenOut; ++root)
      open_[*root].brokenOut = true;
  }
  // Html and body, which the parser adds.
  static constexpr std::size_t kImplied = 2;

  std::optional<std::size_t> topmost(GumboTag tag) const {
    const auto& at = where_[tag];
    if (at.empty()) return std::nullopt;
    return at.back();
  }
  bool inScope(std::size_t at) const { return boundaries_.empty() || boundaries_.back() <= at; }

  // Closes the element at the index and everything opened inside it.
  void closeFrom(std::size_t at) {
    while (open_.size() > at + 1) {
      if (open_.back().traits & kFormatting) {
        ++lingeringByTag_[open_.back().tag];
        ++lingering_;
      }
      pop();
    }
    pop();
    note();
  }

  void note() { reached_ = std::max(reached_, depth_ + lingering_); }

  void pop() {
    const std::size_t at = open_.size() - 1;
    where_[open_.back().tag].pop_back();
    if (!specials_.empty() && specials_.back() == at) specials_.pop_back();
    if (!boundaries_.empty() && boundaries_.back() == at) boundaries_.pop_back();
    depth_ -= open_.back().weight;
    if (open_.back().traits & kForeign) foreignRoots_.pop_back();
    open_.pop_back();
  }

  std::size_t deepest_;
  std::vector<Open> open_;
  std::vector<std::vector<std::size_t>> where_ = std::vector<std::vector<std::size_t>>(GUMBO_TAG_LAST + 1);
  std::vector<std::size_t> specials_;
  std::vector<std::size_t> boundaries_;
  std::vector<std::size_t> lingeringByTag_ = std::vector<std::size_t>(GUMBO_TAG_LAST + 1);
  std::size_t lingering_ = 0;
  std::size_t depth_ = 0;
  std::vector<std::size_t> foreignRoots_;
  // The deepest the open elements went, with the formatting elements waiting to reopen.
  std::size_t reached_ = 0;
};

// Where a comment that opened with "<!--" ends: at "-->" or "--!>", or at once for "<!-->"
// and "<!--->".
std::size_t endOfMarkedComment(std::string_view html, std::size_t from) {
  for (const std::string_view abrupt : {">", "->"})
    if (html.substr(from).starts_with(abrupt)) return from + abrupt.size();
  for (auto at = html.find("--", from); at != std::string_view::npos; at = html.find("--", at + 1)) {
    for (const std::string_view end : {"-->", "--!>"})
      if (html.substr(at).starts_with(end)) return at + end.size();
  }
  return html.size();
}

std::size_t endOfComment(std::string_view html, std::size_t from) {
  const auto close = html.find('>', from);
  return close == std::string_view::npos ? html.size() : close + 1;
}

// Where a tag ends: at the first ">" outside a quoted attribute value, the attributes read as
// the parser reads them (an "=" opens a value only after an attribute's name).
std::size_t endOfTag(std::string_view html, std::size_t at) {
  enum class State { BeforeName, Name, AfterName, BeforeValue, Unquoted };
  State state = State::BeforeName;
  for (; at < html.size(); ++at) {
    const char c = html[at];
    if (c == '>' && state != State::BeforeValue) return at + 1;
    switch (state) {
      case State::BeforeName:
        if (!isSpace(c) && c != '/') state = State::Name;
        break;
      case State::Name:
      case State::AfterName:
        if (c == '=') state = State::BeforeValue;
        else if (c == '/') state = State::BeforeName;
        else if (isSpace(c)) state = State::AfterName;
        else state = State::Name;
        break;
      case State::BeforeValue:
        if (c == '>') return at + 1;
        if (c == '"' || c == '\'') {
          const auto close = html.find(c, at + 1);
          if (close == std::string_view::npos) return html.size();
          at = close;
          state = State::BeforeName;
        } else if (!isSpace(c)) {
          state = State::Unquoted;
        }
        break;
      case State::Unquoted:
        if (isSpace(c)) state = State::BeforeName;
        break;
    }
  }
  return html.size();
}

// Where the text of a raw-text element ends: at its end tag, in any case of letters.
std::size_t endOfRawText(std::string_view html, std::size_t from, const std::string& name) {
  for (std::size_t at = html.find("</", from); at != std::string_view::npos; at = html.find("</", at + 2)) {
    const std::string_view candidate = html.substr(at + 2, name.size());
    if (candidate.size() == name.size() &&
        std::equal(candidate.begin(), candidate.end(), name.begin(), [](char a, char b) { return lower(a) == b; }))
      return at;
  }
  return html.size();
}

}  // namespace

bool nestsWithin(std::string_view html, std::size_t deepest) {
  OpenElements open(deepest);
  std::string name;
  std::size_t at = 0;
  while (open.withinBound()) {
    at = html.find('<', at);
    if (at == std::string_view::npos || at + 1 >= html.size()) return true;
    ++at;
    if (html.compare(at, 3, "!--") == 0) {
      at = endOfMarkedComment(html, at + 3);
      continue;
    }
    const bool isEnd = html[at] == '/';
    if (isEnd) ++at;
    if (at >= html.size()) return open.withinBound();
    if (!isLetter(html[at])) {
      // A doctype, a processing instruction or a broken end tag is a comment up to ">".
      if (html[at] == '!' || html[at] == '?' || isEnd) at = endOfComment(html, at);
      continue;
    }
    name.clear();
    for (; at < html.size() && !endsName(html[at]); ++at) name += lower(html[at]);
    // Inside svg and math the parser matches an end tag only when written as "</x>".
    const bool oddEnd = isEnd && open.inForeign() && (at >= html.size() || html[at] != '>');
    at = endOfTag(html, at);
    // Inside svg and math no tag holds raw text.
    const GumboTag tag = tagOf(name);
    const unsigned traits = traitsByTag()[tag] & (open.inForeign() ? ~(kRawText | kPlainText) : ~0u);
    // The parser makes these once, whatever the page says; html and body count as implied.
    if (!open.inForeign() && ((traits & kDocument) || ((traits & kTablePart) && !open.inTable()))) continue;
    if (isEnd) {
      if (!oddEnd) open.end(tag, traits);
    } else if (traits & (kVoid | kRawText | kPlainText)) {
      open.leaf(tag, traits);
      if (traits & kPlainText) return open.withinBound();
      if (traits & kRawText) at = endOfRawText(html, at, name);
    } else {
      open.start(tag, traits);
    }
  }
  return false;
}

}  // namespace platform
