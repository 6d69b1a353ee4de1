/*
 * Turns a fetched page into a title and lines of readable text. A page of any other type is split
 * at its newlines; an HTML page is parsed with gumbo inside a separate process, under memory and
 * CPU-time limits. In that process, a walk that uses no recursion collects the visible text
 * through Lines and stops when the tree nests too deep. The result crosses back as length-prefixed
 * bytes that the parent decodes. A parse that gives nothing, a tree that is too deep, a reading
 * that runs out of time, or output that does not decode each becomes one line that explains why.
 */
#include "platform/services/PageText.h"

#include <gumbo.h>

#include <charconv>
#include <cstddef>
#include <iterator>
#include <string_view>

#include "platform/services/BoundedParse.h"
#include "platform/services/SeparateProcess.h"

namespace platform {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

bool isSkipped(GumboTag tag) {
  switch (tag) {
    case GUMBO_TAG_HEAD:
    case GUMBO_TAG_SCRIPT:
    case GUMBO_TAG_STYLE:
    case GUMBO_TAG_TEMPLATE:
    case GUMBO_TAG_NOSCRIPT:
      return true;
    default:
      return false;
  }
}

bool isBlock(GumboTag tag) {
  switch (tag) {
    case GUMBO_TAG_ADDRESS:
    case GUMBO_TAG_ARTICLE:
    case GUMBO_TAG_ASIDE:
    case GUMBO_TAG_BLOCKQUOTE:
    case GUMBO_TAG_BR:
    case GUMBO_TAG_CAPTION:
    case GUMBO_TAG_DD:
    case GUMBO_TAG_DIV:
    case GUMBO_TAG_DL:
    case GUMBO_TAG_DT:
    case GUMBO_TAG_FIGCAPTION:
    case GUMBO_TAG_FIGURE:
    case GUMBO_TAG_FOOTER:
    case GUMBO_TAG_FORM:
    case GUMBO_TAG_H1:
    case GUMBO_TAG_H2:
    case GUMBO_TAG_H3:
    case GUMBO_TAG_H4:
    case GUMBO_TAG_H5:
    case GUMBO_TAG_H6:
    case GUMBO_TAG_HEADER:
    case GUMBO_TAG_HR:
    case GUMBO_TAG_LI:
    case GUMBO_TAG_MAIN:
    case GUMBO_TAG_NAV:
    case GUMBO_TAG_OL:
    case GUMBO_TAG_P:
    case GUMBO_TAG_PRE:
    case GUMBO_TAG_SECTION:
    case GUMBO_TAG_TABLE:
    case GUMBO_TAG_TR:
    case GUMBO_TAG_UL:
      return true;
    default:
      return false;
  }
}

// Gathers text into lines: white space folds to one space, a block ends its line, and the
// cells of a table row stand on one line between " | ".
class Lines {
 public:
  void text(std::string_view text) {
    for (const char c : text) {
      if (isSpace(c)) {
        // A space is only noted after some text, so white space at the start of a line is dropped.
        // White space at the end is never written, since a space is added only before the next
        // character that is not a space: "  a \n b " becomes "a b".
        pendingSpace_ = !line_.empty();
        continue;
      }
      // A pending separator takes the place of a pending space, so a cell boundary gives " | "
      // rather than "  | ".
      if (!pendingSeparator_.empty()) {
        line_ += pendingSeparator_;
        pendingSeparator_.clear();
      } else if (pendingSpace_) {
        line_ += ' ';
      }
      pendingSpace_ = false;
      line_ += c;
    }
  }
  void cell() {
    // On an empty line no separator is set, so the first cell of a row, after the tr ended the
    // line, starts bare: "<tr><td>a<td>b" gives "a | b".
    if (!line_.empty()) pendingSeparator_ = " | ";
  }
  void end() {
    if (!line_.empty()) lines_.push_back(line_);
    line_.clear();
    // A space or separator still pending belongs to the line just ended and must not start the
    // next one.
    pendingSpace_ = false;
    pendingSeparator_.clear();
  }
  std::vector<std::string> take() {
    // Flushes the last line, which no block end closed; lines_ is moved out, so the object is not
    // used again after this.
    end();
    return std::move(lines_);
  }

 private:
  std::string line_;
  bool pendingSpace_ = false;
  std::string pendingSeparator_;
  std::vector<std::string> lines_;
};

// Only document, element and template nodes have children; any other node gives nullptr, and walk
// treats it as a leaf.
const GumboVector* childrenOf(const GumboNode& node) {
  if (node.type == GUMBO_NODE_DOCUMENT) return &node.v.document.children;
  if (node.type == GUMBO_NODE_ELEMENT || node.type == GUMBO_NODE_TEMPLATE) return &node.v.element.children;
  return nullptr;
}

bool isText(const GumboNode& node) {
  return node.type == GUMBO_NODE_TEXT || node.type == GUMBO_NODE_CDATA || node.type == GUMBO_NODE_WHITESPACE;
}

// Walks the tree in document order without recursion, so that a page nested ever so deep
// cannot use up the stack: enter sees each node before its children, leave after them.
// False, part way, when the nesting goes deeper than the page may.
template <typename Enter, typename Leave>
bool walk(const GumboNode& root, Enter enter, Leave leave) {
  struct Frame {
    const GumboNode* node;
    // Index of the next child to visit; the frame is left once it reaches the children's length.
    unsigned next;
  };
  std::vector<Frame> path;
  if (enter(root)) path.push_back({&root, 0});
  while (!path.empty()) {
    Frame& top = path.back();
    const GumboVector* children = childrenOf(*top.node);
    // leave runs once all children are done, and also at once for a node without children.
    if (!children || top.next >= children->length) {
      leave(*top.node);
      path.pop_back();
      continue;
    }
    const auto* child = static_cast<const GumboNode*>(children->data[top.next++]);
    // A node that enter refuses is neither descended into nor left.
    if (!enter(*child)) continue;
    // With the document at the bottom, the path holds at most kDeepestNesting + 1 frames: a child
    // found while 513 frames are open ends the walk with false.
    if (path.size() > PageText::kDeepestNesting) return false;
    path.push_back({child, 0});
  }
  return true;
}

// The page's visible text; enter answers whether to go into the node. Nothing when the page
// nests too deep.
std::optional<std::vector<std::string>> visibleLines(const GumboNode& document) {
  Lines lines;
  const auto tagOf = [](const GumboNode& node) {
    return node.type == GUMBO_NODE_ELEMENT ? node.v.element.tag : GUMBO_TAG_UNKNOWN;
  };
  const bool whole = walk(
      document,
      [&](const GumboNode& node) {
        // Text nodes are written here and then come back false further down, since they have no
        // children.
        if (isText(node)) lines.text(node.v.text.text);
        const GumboTag tag = tagOf(node);
        // Comments, templates and the skipped tags write nothing and hide all their descendants.
        if (node.type == GUMBO_NODE_COMMENT || node.type == GUMBO_NODE_TEMPLATE || isSkipped(tag)) return false;
        // A block ends the line both on entering (here) and on leaving, so its text stands on
        // lines of its own.
        if (isBlock(tag)) lines.end();
        // The separator is set before the cell's text arrives.
        if (tag == GUMBO_TAG_TD || tag == GUMBO_TAG_TH) lines.cell();
        return childrenOf(node) != nullptr;
      },
      [&](const GumboNode& node) {
        if (isBlock(tagOf(node))) lines.end();
      });
  if (!whole) return std::nullopt;
  return lines.take();
}

// The text of the first <title>, folded as the page's lines are.
std::optional<std::string> titleOf(const GumboNode& document) {
  const GumboNode* title = nullptr;
  // The walk's false is not checked: a title deeper than the bound is just not found.
  walk(
      document,
      [&](const GumboNode& node) {
        if (!title && node.type == GUMBO_NODE_ELEMENT && node.v.element.tag == GUMBO_TAG_TITLE) title = &node;
        return !title && childrenOf(node) != nullptr;
      },
      [](const GumboNode&) {});
  if (!title) return std::nullopt;
  Lines lines;
  const GumboVector& children = title->v.element.children;
  // Only the title's direct text children are read.
  for (unsigned i = 0; i < children.length; ++i) {
    const auto& child = *static_cast<const GumboNode*>(children.data[i]);
    if (isText(child)) lines.text(child.v.text.text);
  }
  auto folded = lines.take();
  // A title of white space alone folds to no line, and so to no title.
  return folded.empty() ? std::nullopt : std::optional(folded.front());
}

PageText tooDeep() {
  return {std::nullopt, {"(the page nests deeper than " + std::to_string(PageText::kDeepestNesting) +
                         " elements: its text is not shown)"}};
}

PageText tooLarge() { return {std::nullopt, {"(the page is too large to show as text)"}}; }

bool isHtml(const std::string& mimeType) {
  // An empty type counts as HTML.
  return mimeType.empty() || mimeType == "text/html" || mimeType == "application/xhtml+xml";
}

// The page's text as bytes to hand from the reading's process back: a mark for the title, then
// each text as its length, ":" and its bytes.
std::string encoded(const PageText& page) {
  // Title "Hi" and line "a b" encode as "T2:Hi3:a b"; the lengths keep digits or ":" inside a text
  // from being misread.
  std::string bytes(1, page.title ? 'T' : 'N');
  const auto add = [&bytes](const std::string& text) { bytes += std::to_string(text.size()) + ":" + text; };
  if (page.title) add(*page.title);
  for (const auto& line : page.lines) add(line);
  return bytes;
}

std::optional<PageText> decoded(std::string_view bytes) {
  if (bytes.empty() || (bytes[0] != 'T' && bytes[0] != 'N')) return std::nullopt;
  const bool titled = bytes[0] == 'T';
  bytes.remove_prefix(1);
  std::vector<std::string> texts;
  while (!bytes.empty()) {
    std::size_t size = 0;
    // A text that does not start with digits fails here, and the whole output is rejected.
    const auto [end, error] = std::from_chars(bytes.data(), bytes.data() + bytes.size(), size);
    const auto at = static_cast<std::size_t>(end - bytes.data());
    // The size is compared with what is left by subtraction, so that a huge size cannot overflow
    // at + 1 + size.
    if (error != std::errc() || at >= bytes.size() || bytes[at] != ':' || size > bytes.size() - at - 1) return std::nullopt;
    texts.emplace_back(bytes.substr(at + 1, size));
    bytes.remove_prefix(at + 1 + size);
  }
  // A 'T' mark needs at least one text to be the title.
  if (titled && texts.empty()) return std::nullopt;
  PageText page;
  if (titled) page.title = std::move(texts.front());
  page.lines.assign(std::make_move_iterator(texts.begin() + (titled ? 1 : 0)), std::make_move_iterator(texts.end()));
  return page;
}

}  // namespace

PageText PageText::of(const std::string& content, const std::string& mimeType, const Limits& limits,
                      const std::atomic<bool>* cancel) {
  // "a\r\nb\n" gives "a" and "b": one '\r' is stripped, and nothing follows the last newline, so
  // no empty line is added. Empty content gives no lines.
  if (!isHtml(mimeType)) {
    PageText page;
    std::string_view rest = content;
    while (!rest.empty()) {
      const auto end = rest.find('\n');
      std::string_view line = rest.substr(0, end);
      if (line.ends_with('\r')) line.remove_suffix(1);
      page.lines.emplace_back(line);
      rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    return page;
  }
  // The lambda runs in the other process; its return string is what read.output carries back.
  const auto read = SeparateProcess::run([&] { return encoded(readHtml(content, limits.memory)); }, limits.cpuTime, cancel);
  // A cancelled reading gives a page with no title and no lines.
  if (read.ending == SeparateProcess::Ending::Cancelled) return {};
  // A reading out of time, or one that could not run to its end, shows no more than one too large.
  if (read.ending != SeparateProcess::Ending::Done) return tooLarge();
  // Output that does not decode shows the same as a page too large.
  return decoded(read.output).value_or(tooLarge());
}

PageText PageText::readHtml(const std::string& html, std::size_t memory) {
  BoundedParse parse(memory);
  const GumboOutput* output = parse.parse(html);
  if (!output) return tooLarge();
  // The title is only read once the text came through within the nesting bound.
  auto lines = visibleLines(*output->document);
  if (!lines) return tooDeep();
  PageText page;
  page.title = titleOf(*output->document);
  page.lines = std::move(*lines);
  return page;
}

}  // namespace platform
