#include "platform/services/BoundedParse.h"

#include <time.h>

#include <algorithm>
#include <new>

namespace platform {

namespace {

constexpr std::size_t kBlock = std::size_t{1} << 20;
constexpr std::size_t kAlign = alignof(std::max_align_t);
// The clock is a system call: read once in so many allocations it costs the reading nothing
// that shows, and the deadline still holds to within milliseconds, since the parser's work
// between two allocations is bounded by the open elements and the attributes of one tag.
constexpr unsigned kAllocationsPerClock = 256;

std::chrono::nanoseconds threadCpuTime() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

// Nothing here has a destructor, so that leaving the parser by longjmp skips none: the arena
// and the options live with the caller.
const GumboOutput* parseOrLeave(const GumboOptions& options, std::jmp_buf& leave, std::string_view html) {
  if (setjmp(leave) != 0) return nullptr;
  return gumbo_parse_with_options(&options, html.data(), html.size());
}

}  // namespace

BoundedParse::BoundedParse(const PageText::Limits& limits, const std::atomic<bool>* cancel)
    : limits_(limits), cancel_(cancel) {}

const GumboOutput* BoundedParse::parse(std::string_view html) {
  GumboOptions options = kGumboDefaultOptions;
  options.allocator = &BoundedParse::allocate;
  options.deallocator = &BoundedParse::deallocate;
  options.userdata = this;
  // Each error would keep a copy of the open elements: quadratic on a page of unclosed tags.
  options.max_errors = 0;
  deadline_ = threadCpuTime() + limits_.cpuTime;
  return parseOrLeave(options, leave_, html);
}

void* BoundedParse::allocate(void* self, std::size_t size) {
  auto& parse = *static_cast<BoundedParse*>(self);
  if (void* taken = parse.take(size)) return taken;
  std::longjmp(parse.leave_, 1);
}

void* BoundedParse::take(std::size_t size) {
  if (stopsHere()) return nullptr;
  size = (std::max<std::size_t>(size, 1) + kAlign - 1) / kAlign * kAlign;
  if (size > kBlock / 4) return newBlock(size);
  if (size > left_) {
    auto* block = static_cast<std::byte*>(newBlock(kBlock));
    if (!block) return nullptr;
    next_ = block;
    left_ = kBlock;
  }
  void* taken = next_;
  next_ += size;
  left_ -= size;
  return taken;
}

bool BoundedParse::stopsHere() {
  if (cancel_ && cancel_->load(std::memory_order_relaxed)) {
    outcome_ = Outcome::Cancelled;
    return true;
  }
  if (++sinceClock_ < kAllocationsPerClock) return false;
  sinceClock_ = 0;
  if (threadCpuTime() < deadline_) return false;
  outcome_ = Outcome::TooLarge;
  return true;
}

void* BoundedParse::newBlock(std::size_t size) {
  if (size > limits_.memory - held_) {
    outcome_ = Outcome::TooLarge;
    return nullptr;
  }
  // No exception may cross the parser, which is C.
  try {
    std::unique_ptr<std::max_align_t[]> block(new std::max_align_t[size / kAlign]);
    blocks_.push_back(std::move(block));
  } catch (const std::bad_alloc&) {
    outcome_ = Outcome::TooLarge;
    return nullptr;
  }
  held_ += size;
  return blocks_.back().get();
}

}  // namespace platform
