#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "orders/EvaluateScene.h"
#include "orders/EvaluateViewController.h"
#include "orders/SendExpressScene.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Text.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/Window.h"
#include "support/HeldReplies.h"
#include "support/TestHttpServer.h"

namespace movira {
namespace {

using platform::Interaction;
using Stars = std::array<std::string, 5>;

constexpr const char* kRatePath = "exp/appraiseinfo.do";
const Stars kUndrawn{"20", "20", "20", "20", "20"};

class EvaluateViewControllerTest : public testing::Test {
 protected:
  void SetUp() override {
    platform::Settings::set("MOVIRA_SERVER_URL", server.baseUrl());
    server.reply(kRatePath, R"({"result":"ok"})");
    registerEvaluateScene(*board);
    window->setRootViewController(navigation);
    window->makeKeyAndVisible();
    navigation->setNavigationBarHidden(true, false);
    screen = std::dynamic_pointer_cast<EvaluateViewController>(
        board->instantiateViewControllerWithIdentifier(kEvaluateScene));
    screen->setValueForKey("ordStr", Text("1001"));
    navigation->pushViewController(screen, false);
  }

  void TearDown() override { platform::AlertView::dismissAll(); }

  // The person picks the choice with this title in question 1, 2 or 3.
  void choose(int question, const std::string& title) {
    const auto& view = question == 1 ? screen->buView1 : question == 2 ? screen->buView2 : screen->buView3;
    for (const auto& button : {view->but1, view->but2, view->but3, view->but4}) {
      if (button->currentTitle() == title) {
        ASSERT_TRUE(Interaction::tap(*button));
        return;
      }
    }
    FAIL() << "no choice " << title;
  }
  Stars stars() const {
    Stars images;
    int i = 0;
    for (const auto& star :
         {screen->starView1, screen->starView2, screen->starView3, screen->starView4, screen->starView5})
      images[i++] = star->image.value_or("");
    return images;
  }
  std::vector<std::string> sentBodies() const {
    std::vector<std::string> bodies;
    for (const auto& request : server.requests()) bodies.push_back(request.body);
    return bodies;
  }
  // The person submits; the outcome has been told when it returns.
  void submit() {
    ASSERT_TRUE(Interaction::tap(*screen->submitButton));
    ASSERT_TRUE(platform::RunLoop::main().settle());
  }
  static std::string topMessage() {
    const auto alert = platform::AlertView::topmostAlert();
    return alert && alert->message ? *alert->message : "(no alert)";
  }

  testsupport::TestHttpServer server;
  std::shared_ptr<platform::Storyboard> board = std::make_shared<platform::Storyboard>();
  std::shared_ptr<platform::ViewController> list = std::make_shared<platform::ViewController>();
  std::shared_ptr<platform::NavigationController> navigation =
      platform::NavigationController::withRootViewController(list);
  std::shared_ptr<platform::Window> window = std::make_shared<platform::Window>();
  std::shared_ptr<EvaluateViewController> screen;
};

TEST_F(EvaluateViewControllerTest, ChoicesAddUpToTheStarsAndTheRatingSent) {
  const struct {
    std::vector<std::pair<int, std::string>> choices;
    Stars stars;
    std::string body;
  } cases[] = {
      {{}, kUndrawn, "id=1001&rating=0.500000&content=&jinfen=10"},
      {{{1, "一般"}, {2, "满意"}, {3, "非常满意"}},
       {"22", "22", "22", "24", "20"},
       "id=1001&rating=3.500000&content=&jinfen=10"},
      {{{1, "非常满意"}, {2, "非常满意"}, {3, "非常满意"}},
       {"22", "22", "22", "22", "22"},
       "id=1001&rating=5.000000&content=&jinfen=10"},
      // Back to all "不满意": the lowest row, and the points value drops for good.
      {{{1, "一般"}, {1, "不满意"}}, {"24", "20", "20", "20", "20"}, "id=1001&rating=0.500000&content=&jinfen=-20"},
      {{{1, "一般"}, {1, "不满意"}, {2, "满意"}},
       {"22", "24", "20", "20", "20"},
       "id=1001&rating=1.500000&content=&jinfen=-20"},
      // The choice already made: nothing happens.
      {{{2, "不满意"}}, kUndrawn, "id=1001&rating=0.500000&content=&jinfen=10"},
  };
  for (const auto& c : cases) {
    platform::AlertView::dismissAll();
    SetUp();
    for (const auto& [question, title] : c.choices) choose(question, title);
    EXPECT_EQ(stars(), c.stars) << c.body;
    submit();
    EXPECT_EQ(sentBodies().back(), c.body);
  }
}

TEST_F(EvaluateViewControllerTest, AQuestionHoldsExactlyOneChoice) {
  choose(2, "满意");
  const auto& question = *screen->buView2;
  EXPECT_EQ(question.but3->currentImage(), "radio_checked.png");
  for (const auto& other : {question.but1, question.but2, question.but4}) {
    EXPECT_EQ(other->currentImage(), "radio_unchecked") << *other->currentTitle();
  }
  EXPECT_EQ(question.jifen, 20);
  EXPECT_EQ(screen->jifenB, 20);
  EXPECT_EQ(screen->buView1->but1->currentImage(), "radio_checked.png");
}

TEST_F(EvaluateViewControllerTest, TheCommentStopsAt70CharactersAsTheKeyboardCountsThem) {
  auto& box = *screen->PeopleAddviceTextView;
  Interaction::typeText(box, std::string(75, 'a'));
  EXPECT_EQ(box.text, std::string(70, 'a'));
  ASSERT_TRUE(Interaction::deleteBackward(box));
  EXPECT_EQ(box.textLength(), 69u);

  // A paste past the limit is cut at it; a character of two units does not fit in one.
  Interaction::paste(box, "b😀");
  EXPECT_EQ(box.text, std::string(69, 'a') + "b");
  ASSERT_TRUE(Interaction::deleteBackward(box));
  Interaction::paste(box, "😀c");
  EXPECT_EQ(box.text, std::string(69, 'a'));
  Interaction::paste(box, "好的");
  EXPECT_EQ(box.text, std::string(69, 'a') + "好");
}

TEST_F(EvaluateViewControllerTest, TheCommentBoxRisesAboveTheKeyboardAndItsToolbar) {
  auto& box = *screen->PeopleAddviceTextView;
  const platform::Rect rest = box.frame;
  ASSERT_TRUE(Interaction::tap(box));
  const auto bar = std::dynamic_pointer_cast<platform::Toolbar>(platform::Keyboard::accessoryView());
  ASSERT_TRUE(bar);
  EXPECT_EQ(bar->barStyle, platform::BarStyle::Black);
  const double keyboardTop = platform::Keyboard::frame().y;
  EXPECT_EQ(box.frame, (platform::Rect{7, keyboardTop - rest.height - 10, rest.width, rest.height}));
  ASSERT_EQ(platform::Animation::running().size(), 1u);
  EXPECT_EQ(platform::Animation::running().front().name, "ResizeForKeyboard");
  EXPECT_EQ(platform::Animation::running().front().duration, 0.5);

  const auto done = bar->subviews().back();
  ASSERT_TRUE(Interaction::tap(*done));
  EXPECT_FALSE(platform::Keyboard::isVisible());
  EXPECT_EQ(box.frame, rest);
}

TEST_F(EvaluateViewControllerTest, TheOutcomeOfASubmission) {
  EXPECT_FALSE(navigation->isNavigationBarHidden());
  Interaction::typeText(*screen->PeopleAddviceTextView, "准时&快=好+1%\n");
  submit();
  EXPECT_EQ(server.requests().back().params.find("content")->second, "准时&快=好+1%\n");
  EXPECT_EQ(topMessage(), "提交成功,是否返回！");
  platform::AlertView::topmostAlert()->pressButton(0);
  EXPECT_EQ(navigation->topViewController(), screen);

  // Refused by the back end, an empty answer, or an error page in place of an answer.
  const struct {
    std::string body;
    int status;
  } failures[] = {{R"({"result":"error"})", 200}, {"", 200}, {"<html><h1>500 Internal Server Error</h1></html>", 500}};
  for (const auto& failure : failures) {
    SCOPED_TRACE(std::to_string(failure.status) + " " + failure.body);
    server.reply(kRatePath, failure.body, failure.status);
    submit();
    EXPECT_EQ(topMessage(), "error！");
    EXPECT_EQ(platform::AlertView::topmostAlert()->title, std::nullopt);
    platform::AlertView::topmostAlert()->pressButton(1);
    EXPECT_EQ(navigation->topViewController(), screen);
    EXPECT_EQ(screen->PeopleAddviceTextView->text, "准时&快=好+1%\n");
  }

  server.reply(kRatePath, R"({"result":"ok"})");
  submit();
  EXPECT_EQ(topMessage(), "提交成功,是否返回！") << "the screen takes the next submission";
  platform::AlertView::topmostAlert()->pressButton(1);
  platform::RunLoop::main().advance(platform::Seconds(1));
  EXPECT_EQ(navigation->topViewController(), list);
}

TEST_F(EvaluateViewControllerTest, ASubmissionAnsweredLateLeavesTheMainLoopTurningAndTakesNoSecondPress) {
  testsupport::HeldReplies late(server);
  late.hold(kRatePath, R"({"result":"ok"})");
  choose(1, "满意");
  ASSERT_TRUE(Interaction::tap(*screen->submitButton));
  ASSERT_TRUE(testsupport::HeldReplies::runUntil([this] { return server.requests().size() == 1; }));

  // The back end takes its time; the clock runs on and the screen waits for the outcome.
  platform::RunLoop::main().advance(platform::Seconds(9));
  EXPECT_EQ(topMessage(), "(no alert)");
  EXPECT_FALSE(Interaction::tap(*screen->submitButton)) << "one submission at a time";
  EXPECT_FALSE(Interaction::tap(*screen->buView2->but4));

  late.release();
  ASSERT_TRUE(platform::RunLoop::main().settle());
  EXPECT_EQ(sentBodies(), std::vector<std::string>{"id=1001&rating=1.500000&content=&jinfen=10"});
  EXPECT_EQ(topMessage(), "提交成功,是否返回！");
  platform::AlertView::topmostAlert()->pressButton(0);
  EXPECT_TRUE(Interaction::tap(*screen->buView2->but4)) << "the screen takes touches again";
}

TEST_F(EvaluateViewControllerTest, AScreenThatHasGoneReceivesNoLateOutcome) {
  testsupport::HeldReplies late(server);
  late.hold(kRatePath, R"({"result":"ok"})");
  ASSERT_TRUE(Interaction::tap(*screen->submitButton));
  ASSERT_TRUE(testsupport::HeldReplies::runUntil([this] { return server.requests().size() == 1; }));
  navigation->popViewControllerAnimated(false);
  const std::weak_ptr<EvaluateViewController> gone = screen;
  screen.reset();
  ASSERT_TRUE(gone.expired());

  late.release();
  ASSERT_TRUE(platform::RunLoop::main().settle());
  EXPECT_EQ(topMessage(), "(no alert)");
  EXPECT_EQ(navigation->topViewController(), list);
}

}  // namespace
}  // namespace movira
