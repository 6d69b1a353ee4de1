/*
 * Tests NetworkReachability's flags for the zero address. Each test installs a fixed interface
 * list through setInterfaceSource, and TearDown installs an empty source again so the last test
 * reads this machine's own interfaces. The flags are expected to follow the interfaces, and an
 * unreadable list gives no flags at all.
 */
#include <gtest/gtest.h>

#include "platform/services/NetworkReachability.h"

namespace platform {
namespace {

using Interface = NetworkReachability::Interface;

class NetworkReachabilityTest : public testing::Test {
 protected:
  void TearDown() override { NetworkReachability::setInterfaceSource({}); }
  // The list is copied into the lambda, so every read during the test returns the same interfaces.
  static void use(std::optional<std::vector<Interface>> interfaces) {
    NetworkReachability::setInterfaceSource([interfaces] { return interfaces; });
  }
};

TEST_F(NetworkReachabilityTest, FlagsFollowTheInterfaces) {
  const Interface loopback{"lo", true, true, true, true};
  const Interface ethernet{"eth0", true, true, false, true};
  struct Case {
    const char* name;
    std::vector<Interface> interfaces;
    bool reachable, connectionRequired;
  };
  // By its case names, only a non-loopback interface that is up with an address makes the network
  // reachable. A connection is required only where no such interface has a link.
  const Case cases[] = {
      {"none", {}, false, false},
      {"loopback only", {loopback}, false, false},
      {"every interface down", {loopback, {"eth0", false, false, false, true}}, false, false},
      {"up without an address", {loopback, {"eth0", true, true, false, false}}, false, false},
      {"up with an address", {loopback, ethernet}, true, false},
      {"up without a link", {{"wlan0", true, false, false, true}}, true, true},
      {"one linked among unlinked", {{"wlan0", true, false, false, true}, ethernet}, true, false},
  };
  for (const auto& c : cases) {
    use(c.interfaces);
    const auto flags = NetworkReachability::zeroAddressFlags();
    ASSERT_TRUE(flags) << c.name;
    EXPECT_EQ(flags->reachable, c.reachable) << c.name;
    EXPECT_EQ(flags->connectionRequired, c.connectionRequired) << c.name;
  }
}

TEST_F(NetworkReachabilityTest, UnreadableInterfacesGiveNoFlags) {
  // nullopt is an interface list that cannot be read, so zeroAddressFlags returns no value instead
  // of all-false flags.
  use(std::nullopt);
  EXPECT_EQ(NetworkReachability::zeroAddressFlags().has_value(), false);
}

TEST_F(NetworkReachabilityTest, ThisMachinesInterfacesCanBeRead) {
  // This runs with the source TearDown installed, so it reads the interfaces of the machine
  // running the test.
  EXPECT_TRUE(NetworkReachability::zeroAddressFlags().has_value());
}

}  // namespace
}  // namespace platform
