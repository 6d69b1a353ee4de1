#pragma once

#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <string>

#include "platform/net/UrlConnection.h"

namespace platform {

// A reply kept for its address: the response and the whole body.
struct CachedUrlResponse {
  HttpUrlResponse response;
  std::string data;
};

// The process's URL cache in memory. Connections store the successful replies of GET
// requests here and answer from it when the request's cache policy allows. Bounded: the
// oldest replies go first, and a reply larger than a twentieth of the capacity is not kept.
// Thread-safe.
class UrlCache {
 public:
  static constexpr std::size_t kMemoryCapacity = 4 << 20;

  static UrlCache& shared();

  std::optional<CachedUrlResponse> cachedResponseForUrl(const std::string& url) const;
  void storeCachedResponse(const std::string& url, CachedUrlResponse cached);
  // Forgets the reply kept for the address, if any, so that the next load asks the server.
  void removeCachedResponseForUrl(const std::string& url);
  void removeAllCachedResponses();

 private:
  // The entry for the address, if any, goes; the caller holds the lock.
  void eraseLocked(const std::string& url);

  struct Entry {
    std::string url;
    CachedUrlResponse cached;
  };
  mutable std::mutex mutex_;
  std::deque<Entry> entries_;
  std::size_t size_ = 0;
};

}  // namespace platform
