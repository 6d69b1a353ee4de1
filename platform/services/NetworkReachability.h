#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The network configuration service: whether the all-zero address, that is any network
// at all, can be reached from this machine.
class NetworkReachability {
 public:
  struct Interface {
    std::string name;
    bool up = false;
    // The link is there (carrier, association); an interface that is up without it
    // needs a connection before anything goes through.
    bool running = false;
    bool loopback = false;
    bool hasAddress = false;
  };
  struct Flags {
    bool reachable = false;
    bool connectionRequired = false;
  };
  // Lists the machine's interfaces; nothing when they cannot be read.
  using InterfaceSource = std::function<std::optional<std::vector<Interface>>()>;

  // Nothing when the interfaces cannot be read.
  static std::optional<Flags> zeroAddressFlags();

  // Tests stand in for the machine's interfaces; an empty source restores the real ones.
  static void setInterfaceSource(InterfaceSource source);
};

}  // namespace platform
