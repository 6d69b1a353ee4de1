// Outside text on its way to the person's terminal: whatever kind of line carries it, a
// control character or a broken byte shows visibly and never reaches the terminal raw.
#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "ConsoleFixture.h"
#include "console/ConsoleSession.h"
#include "console/EventLines.h"
#include "console/ScreenDrawer.h"
#include "console/ScriptRunner.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Text.h"
#include "platform/services/SharingKit.h"
#include "platform/services/Telephony.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"

namespace movira::consoletest {
namespace {

using namespace platform;

const std::string kReplacement = "\xEF\xBF\xBD";

// Characters that reorder or hide the text around them (bidirectional embeddings,
// overrides, isolates and marks, zero-width characters, line and paragraph separators), and
// how a person sees them.
const std::pair<std::string, std::string> kReordering[] = {
    {"\u202a", "\\u202a"}, {"\u202b", "\\u202b"}, {"\u202c", "\\u202c"}, {"\u202d", "\\u202d"},
    {"\u202e", "\\u202e"}, {"\u2066", "\\u2066"}, {"\u2067", "\\u2067"}, {"\u2068", "\\u2068"},
    {"\u2069", "\\u2069"}, {"\u200e", "\\u200e"}, {"\u200f", "\\u200f"}, {"\u061c", "\\u061c"},
    {"\u200b", "\\u200b"}, {"\u200c", "\\u200c"}, {"\u200d", "\\u200d"}, {"\u2060", "\\u2060"},
    {"\ufeff", "\\ufeff"}, {"\u2028", "\\u2028"}, {"\u2029", "\\u2029"},
};

struct Hostile {
  std::string raw;
  std::string shown;
};

// What outside text may hold, and how a person sees it.
const std::vector<Hostile> kHostile = [] {
  std::vector<Hostile> all = {
    {"\x1b]0;owned\x07", "\\x1b]0;owned\\x07"},  // retitles the terminal window
    {"\x1b[2J\x1b[H", "\\x1b[2J\\x1b[H"},        // clears the screen
    {"paid\rfree", "paid\\rfree"},                // overwrites the line
    {"tab\tstop", "tab\\tstop"},
    {"rub\x7f", "rub\\x7f"},
    {"\xC2\x9B" "2J", "\\u009b2J"},               // the one-byte CSI, as UTF-8
    {"\xC2\x85next", "\\u0085next"},
    {"\xC2\x80" "first", "\\u0080first"},         // the two ends of the C1 controls
    {"\xC2\x9F" "last", "\\u009flast"},
    {"bad\xFF\xFE", "bad" + kReplacement + kReplacement},
    {"\xC1\x9B", kReplacement + kReplacement},                               // an overlong ESC
    {"\xE0\x80\x9B", kReplacement + kReplacement + kReplacement},           // an overlong CSI
    {"\xED\xA0\x80", kReplacement + kReplacement + kReplacement},           // a lone surrogate
    {"cut\xE2\x80", "cut" + kReplacement + kReplacement},
    // Their neighbours are plain text and pass as they are.
    {"\u00a0\u061b\u200a\u2010\u2027\u202f\u205f\u2061\u2065\u206a\ufefe", "\u00a0\u061b\u200a\u2010\u2027\u202f\u205f\u2061\u2065\u206a\ufefe"},
  };
  // A name that would read "paid" backwards, or hide where it breaks.
  for (const auto& [character, shown] : kReordering) all.push_back({"司机" + character + "diap", "司机" + shown + "diap"});
  return all;
}();

// Whether the output could drive a terminal or reorder what it shows: a control character
// but the line break, bytes that are not UTF-8, or a character that reorders or hides text.
bool drivesTheTerminal(const std::string& out) {
  if (!isValidUtf8(out)) return true;
  for (const auto& [character, shown] : kReordering)
    if (out.find(character) != std::string::npos) return true;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const auto byte = static_cast<unsigned char>(out[i]);
    if ((byte < 0x20 && byte != '\n') || byte == 0x7f) return true;
    if (byte == 0xC2 && i + 1 < out.size() && static_cast<unsigned char>(out[i + 1]) < 0xA0) return true;
  }
  return false;
}

class TerminalTextTest : public ConsoleTest {
 protected:
  std::string drawing() const { return ScreenDrawer::draw(window); }

  // The drawing while something stands on the screen, which then goes.
  std::string drawnWhile(const std::function<void()>& show, const std::function<void()>& takeAway) const {
    show();
    const std::string out = drawing();
    takeAway();
    return out;
  }

  // A script of one line, run to its end: what it printed on either stream.
  std::string script(const std::string& line) {
    std::istringstream in(line + "\n");
    std::ostringstream out;
    std::ostringstream err;
    ScriptRunner(in, out, err).run(session);
    return out.str() + err.str();
  }

  ConsoleSession session{[](Seconds duration) { RunLoop::main().advance(duration); }, DevicePosition()};
};

TEST_F(TerminalTextTest, EveryKindOfPrintedLineShowsControlsAndBrokenBytesVisibly) {
  auto label = add<Label>({10, 80, 300, 20}, "courierName");
  auto button = add<Button>({10, 110, 300, 30}, "okButton");
  auto field = add<TextField>({10, 150, 300, 30}, "phoneNumber");
  auto steps = add<TextView>({10, 190, 300, 100}, "textView");
  const struct {
    std::string kind;
    std::function<std::string(const std::string&)> print;
  } kinds[] = {
      {"view text", [&](const std::string& raw) { label->text = raw; return drawing(); }},
      {"button title", [&](const std::string& raw) { button->setTitleForState(raw, ControlStateNormal); return drawing(); }},
      {"typed text", [&](const std::string& raw) { field->text = raw; return drawing(); }},
      {"line of a multi-line text", [&](const std::string& raw) { steps->text = "已揽收\n" + raw; return drawing(); }},
      {"alert",
       [&](const std::string& raw) {
         return drawnWhile(
             [&] {
               std::make_shared<AlertView>(raw, raw, std::weak_ptr<AlertViewDelegate>(), "确定", std::vector<std::string>{})
                   ->show();
             },
             [] { AlertView::dismissAll(); });
       }},
      {"overlay",
       [&](const std::string& raw) {
         return drawnWhile([&] { ProgressOverlay::showWithStatus(raw, true); }, [] { ProgressOverlay::dismiss(); });
       }},
      {"call: event line",
       [&](const std::string& raw) {
         EventLines events;
         Telephony::shared().call(raw);
         const std::string out = events.takeNew();
         Telephony::shared().reset();
         return out;
       }},
      {"status bar event line",
       [&](const std::string& raw) {
         return drawnWhile([&] { SharingKit::shared().showStatusBarTip(raw); }, [] { SharingKit::shared().reset(); });
       }},
      {"echo and error of an unknown command", [&](const std::string& raw) { return script(raw); }},
      {"echo and error of a command on a view that is not there", [&](const std::string& raw) { return script("tap " + raw); }},
      {"log line",
       [&](const std::string& raw) {
         std::ostringstream err;
         auto* const kept = std::cerr.rdbuf(err.rdbuf());
         logLine("reply: " + raw);
         std::cerr.rdbuf(kept);
         return err.str();
       }},
  };
  for (const auto& kind : kinds) {
    for (const auto& hostile : kHostile) {
      const std::string out = kind.print(hostile.raw);
      EXPECT_FALSE(drivesTheTerminal(out)) << kind.kind << ": " << out;
      EXPECT_NE(out.find(hostile.shown), std::string::npos) << kind.kind << " shows " << hostile.shown << " in " << out;
    }
  }
}

TEST_F(TerminalTextTest, AMultiLineTextIsDrawnOneLineEachUnderItsView) {
  auto steps = add<TextView>({10, 80, 300, 200}, "textView");
  steps->text = "2024-05-01 已揽收\n2024-05-02 派送中\x1b[2J\n";
  steps->editable = false;
  const std::string drawn = drawing();
  EXPECT_NE(drawn.find("  textView textView read-only\n"
                       "    \"2024-05-01 已揽收\"\n"
                       "    \"2024-05-02 派送中\\x1b[2J\"\n"),
            std::string::npos)
      << drawn;
}

}  // namespace
}  // namespace movira::consoletest
