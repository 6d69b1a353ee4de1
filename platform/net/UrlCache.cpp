/*
 * Keeps replies in a deque in the order they were stored. size_ is the sum of each entry's address
 * and body lengths; headers are not counted. Storing an address again moves it to the back, but a
 * lookup does not, so eviction drops the oldest stored reply, not the least used one.
 */
#include "platform/net/UrlCache.h"

#include <algorithm>

namespace platform {

UrlCache& UrlCache::shared() {
  static UrlCache cache;
  return cache;
}

std::optional<CachedUrlResponse> UrlCache::cachedResponseForUrl(const std::string& url) const {
  std::lock_guard lock(mutex_);
  const auto entry = std::ranges::find(entries_, url, &Entry::url);
  if (entry == entries_.end()) return std::nullopt;
  return entry->cached;
}

void UrlCache::storeCachedResponse(const std::string& url, CachedUrlResponse cached) {
  const std::size_t size = url.size() + cached.data.size();
  // kMemoryCapacity is 4,194,304 bytes, so a twentieth is 209,715: an address plus body larger
  // than that is not stored.
  if (size > kMemoryCapacity / 20) return;
  std::lock_guard lock(mutex_);
  eraseLocked(url);
  // The oldest entries go until the new one fits.
  while (!entries_.empty() && size_ + size > kMemoryCapacity) {
    size_ -= entries_.front().url.size() + entries_.front().cached.data.size();
    entries_.pop_front();
  }
  entries_.push_back({url, std::move(cached)});
  size_ += size;
}

void UrlCache::removeCachedResponseForUrl(const std::string& url) {
  std::lock_guard lock(mutex_);
  eraseLocked(url);
}

void UrlCache::eraseLocked(const std::string& url) {
  std::erase_if(entries_, [&](const Entry& entry) {
    if (entry.url != url) return false;
    size_ -= entry.url.size() + entry.cached.data.size();
    return true;
  });
}

void UrlCache::removeAllCachedResponses() {
  std::lock_guard lock(mutex_);
  entries_.clear();
  size_ = 0;
}

}  // namespace platform
