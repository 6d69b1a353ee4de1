#include <gtest/gtest.h>

#include "console/EventLines.h"
#include "platform/services/Telephony.h"
#include "platform/ui/Application.h"

namespace movira {
namespace {

using platform::Application;
using platform::Telephony;

class EventLinesTest : public ::testing::Test {
 protected:
  void TearDown() override {
    Telephony::shared().reset();
    Application::shared().reset();
  }
};

// Each event is told under the drawing that follows it and never again, in the order of its
// kind: calls, then URLs.
TEST_F(EventLinesTest, TellsEachEventOnce) {
  EventLines events;
  EXPECT_EQ(events.takeNew(), "");
  Telephony::shared().call("13812345678");
  Application::shared().openURL("http://localhost:8080/");
  EXPECT_EQ(events.takeNew(), "call: 13812345678\nopened: http://localhost:8080/\n");
  EXPECT_EQ(events.takeNew(), "");

  Telephony::shared().call("4008123456");
  EXPECT_EQ(events.takeNew(), "call: 4008123456\n");
  EXPECT_EQ(events.takeNew(), "");
}

}  // namespace
}  // namespace movira
