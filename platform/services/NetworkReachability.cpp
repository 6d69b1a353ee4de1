/*
 * Works out reachability from the machine's network interfaces, which come from getifaddrs or from
 * a source that can be swapped in. An override is kept behind a mutex, while an empty override
 * means the system list is used. Any interface that is up, has an IPv4 or IPv6 address and is not
 * loopback makes the result reachable; if none of these is running, a connection is required.
 */
#include "platform/services/NetworkReachability.h"

#include <ifaddrs.h>
#include <net/if.h>

#include <mutex>

namespace platform {

namespace {

std::optional<std::vector<NetworkReachability::Interface>> systemInterfaces() {
  ifaddrs* list = nullptr;
  // If getifaddrs fails, there is no answer at all, which is not the same as an answer of
  // unreachable.
  if (getifaddrs(&list) != 0) return std::nullopt;
  std::vector<NetworkReachability::Interface> interfaces;
  for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
    // getifaddrs yields one entry per address, so a name can appear several times. Entries with no
    // address, or with a non-IP family, get hasAddress false.
    const auto family = entry->ifa_addr ? entry->ifa_addr->sa_family : AF_UNSPEC;
    interfaces.push_back({entry->ifa_name ? entry->ifa_name : "", (entry->ifa_flags & IFF_UP) != 0,
                          (entry->ifa_flags & IFF_RUNNING) != 0, (entry->ifa_flags & IFF_LOOPBACK) != 0,
                          family == AF_INET || family == AF_INET6});
  }
  freeifaddrs(list);
  return interfaces;
}

std::mutex sourceMutex;
NetworkReachability::InterfaceSource& overrideSource() {
  static NetworkReachability::InterfaceSource source;
  return source;
}

}  // namespace

std::optional<NetworkReachability::Flags> NetworkReachability::zeroAddressFlags() {
  InterfaceSource source;
  {
    std::lock_guard lock(sourceMutex);
    // The source is copied under the lock and called after it is released, so a slow source does
    // not block setInterfaceSource. A source that calls setInterfaceSource itself does not
    // deadlock on the non-recursive mutex.
    source = overrideSource();
  }
  const auto interfaces = source ? source() : systemInterfaces();
  if (!interfaces) return std::nullopt;
  // Reachable through an addressed interface that is up; loopback leads nowhere else.
  Flags flags;
  bool linked = false;
  for (const auto& i : *interfaces) {
    if (i.loopback || !i.up || !i.hasAddress) continue;
    flags.reachable = true;
    linked = linked || i.running;
  }
  // Example: a single up, addressed interface that is not running gives reachable true and
  // connectionRequired true. If none qualifies, both are false.
  flags.connectionRequired = flags.reachable && !linked;
  return flags;
}

void NetworkReachability::setInterfaceSource(InterfaceSource source) {
  std::lock_guard lock(sourceMutex);
  overrideSource() = std::move(source);
}

}  // namespace platform
