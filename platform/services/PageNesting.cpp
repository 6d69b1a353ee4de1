#include "platform/services/PageNesting.h"

#include <algorithm>
#include <optional>
#include <string>
#include <unordered_map>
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
  kRuby = 4096,
  kPlainText = 8192,   // the rest of the page is text
};

const std::unordered_map<std::string_view, unsigned>& traits() {
  static const std::unordered_map<std::string_view, unsigned> table = [] {
    std::unordered_map<std::string_view, unsigned> t;
    const auto mark = [&t](std::initializer_list<std::string_view> names, unsigned trait) {
      for (const auto name : names) t[name] |= trait;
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
          "section", "summary", "table", "ul", "xmp"},
         kClosesParagraph);
    mark({"li"}, kListItem);
    mark({"dd", "dt"}, kDefinition);
    mark({"td", "th"}, kCell);
    mark({"td", "th", "tr"}, kRow);
    mark({"h1", "h2", "h3", "h4", "h5", "h6"}, kHeading);
    mark({"option"}, kOption);
    mark({"rb", "rp", "rt", "rtc"}, kRuby);
    mark({"plaintext"}, kPlainText);
    return t;
  }();
  return table;
}

unsigned traitsOf(std::string_view name) {
  const auto found = traits().find(name);
  return found == traits().end() ? 0 : found->second;
}

// The traits by which a new element closes the current one, as a new list item closes the last.
unsigned siblingTraits(unsigned traits) {
  for (const unsigned group : {kListItem, kDefinition, kRow, kHeading, kOption, kRuby})
    if (traits & group) return group == kRow && (traits & kCell) ? kCell : group;
  return 0;
}

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool endsName(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '/' || c == '>'; }

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

class OpenElements {
 public:
  explicit OpenElements(std::size_t deepest) : deepest_(deepest) {}

  bool withinBound() const { return deepest_ >= kImplied && depth_ + lingering_ + kImplied <= deepest_; }

  void start(const std::string& name, unsigned traits) {
    static const std::string kParagraph = "p";
    if (traits & kClosesParagraph) {
      const auto paragraph = topmost(kParagraph);
      if (paragraph && inScope(*paragraph)) closeFrom(*paragraph);
    }
    if (const unsigned sibling = siblingTraits(traits))
      while (!open_.empty() && (open_.back().traits & sibling)) pop();
    where_[name].push_back(open_.size());
    if (traits & kSpecial) specials_.push_back(open_.size());
    if (traits & kBoundary) boundaries_.push_back(open_.size());
    const std::size_t weight = name == "table" ? 3 : 1;
    open_.push_back({name, traits, weight});
    depth_ += weight;
  }

  void end(const std::string& name, unsigned traits) {
    const auto at = topmost(name);
    if (!at) {
      // Still in the parser's list of formatting elements: the end tag takes it out.
      if (const auto lingers = lingeringByName_.find(name); lingers != lingeringByName_.end() && lingers->second > 0) {
        --lingers->second;
        --lingering_;
      }
      return;
    }
    const bool reachable = (traits & kSpecial) ? inScope(*at) : specials_.empty() || specials_.back() < *at;
    if (reachable) closeFrom(*at);
  }

 private:
  struct Open {
    std::string name;
    unsigned traits;
    std::size_t weight;
  };
  // Html and body, which the parser adds.
  static constexpr std::size_t kImplied = 2;

  std::optional<std::size_t> topmost(const std::string& name) const {
    const auto found = where_.find(name);
    if (found == where_.end() || found->second.empty()) return std::nullopt;
    return found->second.back();
  }
  bool inScope(std::size_t at) const { return boundaries_.empty() || boundaries_.back() <= at; }

  // Closes the element at the index and everything opened inside it.
  void closeFrom(std::size_t at) {
    while (open_.size() > at + 1) {
      if (open_.back().traits & kFormatting) {
        ++lingeringByName_[open_.back().name];
        ++lingering_;
      }
      pop();
    }
    pop();
  }

  void pop() {
    const std::size_t at = open_.size() - 1;
    where_[open_.back().name].pop_back();
    if (!specials_.empty() && specials_.back() == at) specials_.pop_back();
    if (!boundaries_.empty() && boundaries_.back() == at) boundaries_.pop_back();
    depth_ -= open_.back().weight;
    open_.pop_back();
  }

  std::size_t deepest_;
  std::vector<Open> open_;
  std::unordered_map<std::string, std::vector<std::size_t>> where_;
  std::vector<std::size_t> specials_;
  std::vector<std::size_t> boundaries_;
  std::unordered_map<std::string, std::size_t> lingeringByName_;
  std::size_t lingering_ = 0;
  std::size_t depth_ = 0;
};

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
      const auto close = html.find("-->", at + 3);
      at = close == std::string_view::npos ? html.size() : close + 3;
      continue;
    }
    const bool isEnd = html[at] == '/';
    if (isEnd) ++at;
    if (at >= html.size() || !isLetter(html[at])) continue;
    name.clear();
    for (; at < html.size() && !endsName(html[at]); ++at) name += lower(html[at]);
    const unsigned traits = traitsOf(name);
    if (isEnd) {
      open.end(name, traits);
    } else if (traits & kPlainText) {
      return true;
    } else if (traits & kRawText) {
      at = endOfRawText(html, at, name);
    } else if (!(traits & kVoid)) {
      open.start(name, traits);
    }
  }
  return false;
}

}  // namespace platform
