/*
 * Checks the hints a person reads after mistyping a command or a target, and that each way the
 * hints offer reaches the view it stands for. The screen holds two buttons with titles but no
 * identifiers, a phone field, three views of kind "question" and a two-row table. Each question
 * holds four buttons, but1 to but4, which record the question and the title when tapped. said()
 * parses one line and performs it in a new ConsoleSession. It returns the CommandError text, or an
 * empty string when the line went through.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ConsoleFixture.h"
#include "console/ConsoleSession.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"

namespace movira::consoletest {
namespace {

using namespace platform;

// One of the rating screen's questions: four answers in a view of its own kind.
class Question : public View {
 public:
  using View::View;
  // This kind is what "question[n]" matches, so "Question" with a capital is refused and
  // "question" is suggested.
  std::string kind() const override { return "question"; }
};

class TypoHintsTest : public ConsoleTest {
 protected:
  void SetUp() override {
    ConsoleTest::SetUp();
    add<Button>({10, 20, 60, 30})->setTitleForState("分享", ControlStateNormal);
    add<Button>({80, 20, 60, 30})->setTitleForState("返回", ControlStateNormal);
    add<TextField>({10, 60, 200, 30}, "phoneNumber");
    for (int q = 0; q < 3; ++q) {
      // The questions have no identifiers, so a person reaches them only by kind and number.
      auto question = add<Question>({0, 100.0 + 40 * q, 320, 40});
      int answer = 0;
      for (const char* title : {"不满意", "一般", "满意", "非常满意"}) {
        // The frame uses answer before the increment on the next line, so the four buttons sit at
        // x 0, 80, 160 and 240 and are named but1 to but4.
        auto button = std::make_shared<Button>(Rect{80.0 * answer, 5, 75, 30});
        button->identifier = "but" + std::to_string(++answer);
        button->setTitleForState(title, ControlStateNormal);
        button->addTargetActionForControlEvents(
            [this, q, title](Control&) { tapped.push_back(std::to_string(q) + " " + title); },
            ControlEventTouchUpInside);
        // The buttons sit inside the question, not on the window, so a bare "一般" matches all three
        // of them.
        question->addSubview(button);
      }
    }
    table = add<TableView>({0, 240, 320, 132}, "orders");
    table->dataSource = rows;
    table->reloadData();
  }

  // What the person reads after typing the line: the refusal, or nothing.
  std::string said(const std::string& line) {
    // A new session for each line keeps one line's state from reaching the next.
    ConsoleSession session([](Seconds duration) { RunLoop::main().advance(duration); }, DevicePosition());
    try {
      // A line that parses to no command performs nothing and reads as an empty string.
      if (const auto command = CommandParser::parse(line)) session.perform(*command);
    } catch (const CommandError& error) {
      return error.what();
    }
    return "";
  }

  std::shared_ptr<TableView> table;
  // "QUESTION ANSWER" for each answer tapped.
  std::vector<std::string> tapped;
  // Two rows give "打开" exactly two matches and put row 2 out of range.
  std::shared_ptr<NumberedRows> rows = std::make_shared<NumberedRows>(2);
};

TEST_F(TypoHintsTest, NamesWhatThePersonMostLikelyMeant) {
  struct Case {
    const char* line;
    const char* hint;
  };
  const Case cases[] = {
      {"tpa menu", "unknown command \"tpa\"; nearest: tap (help lists the commands)"},
      {"hlod send", "unknown command \"hlod\"; nearest: hold (help lists the commands)"},
      {"tap 分想", "no view \"分想\" on the screen; nearest: 分享"},
      {"tap phoneNumbr", "no view \"phoneNumbr\" on the screen; nearest: phoneNumber"},
      {"tap orders[0].opne", "no view \"opne\" on the screen; nearest: open"},
      {"tap Question[0].一般", "no table and no view of kind \"Question\" on the screen; nearest: question"},
      {"tap 一般",
       "\"一般\" matches 3 views: button but2 \"一般\"; button but2 \"一般\"; button but2 \"一般\"; "
       "pick one with question[0].一般, question[1].一般, question[2].一般"},
      {"tap but4",
       "\"but4\" matches 3 views: button but4 \"非常满意\"; button but4 \"非常满意\"; "
       "button but4 \"非常满意\"; "
       "pick one with question[0].but4, question[1].but4, question[2].but4"},
      {"tap textField[1]", "there is only 1 view of kind textField"},
      {"tap question[3]", "there are only 3 views of kind question"},
      {"tap 打开", "\"打开\" matches 2 views: button open \"打开\"; button open \"打开\"; "
                 "pick one with orders[0].打开, orders[1].打开"},
      {"tap orders[2]", "table orders has no row 2 (it has 2)"},
  };
  // The count wording follows the number found: "only 1 view" for one, "only 3 views" for three.
  for (const auto& c : cases) EXPECT_EQ(said(c.line), c.hint) << c.line;
}

// Each way offered reaches the view it stands for.
TEST_F(TypoHintsTest, EveryWayOfferedReachesItsView) {
  // These are the same forms the refusals offered, so each must run without a refusal.
  for (const char* line : {"tap question[1].一般", "tap question[2].but4", "tap question[0].不满意"}) {
    EXPECT_EQ(said(line), "") << line;
  }
  // The recorded order matches the lines, which shows that each tap reached the question and
  // answer it named.
  EXPECT_EQ(tapped, (std::vector<std::string>{"1 一般", "2 非常满意", "0 不满意"}));
}

}  // namespace
}  // namespace movira::consoletest
