#include "platform/services/BoundedParse.h"

#include <algorithm>
#include <new>

namespace platform {

namespace {

constexpr std::size_t kBlock = std::size_t{1} << 20;
constexpr std::size_t kAlign = alignof(std::max_align_t);

// Nothing here has a destructor, so that leaving the parser by longjmp skips none: the arena
// and the options live with the caller.
const GumboOutput* parseOrLeave(const GumboOptions& options, std::jmp_buf& leave, std::string_view html) {
  if (setjmp(leave) != 0) return nullptr;
  return gumbo_parse_with_options(&options, html.data(), html.size());
}

}  // namespace

const GumboOutput* BoundedParse::parse(std::string_view html) {
  GumboOptions options = kGumboDefaultOptions;
  options.allocator = &BoundedParse::allocate;
  options.deallocator = &BoundedParse::deallocate;
  options.userdata = this;
  // Each error would keep a copy of the open elements: quadratic on a page of unclosed tags.
  options.max_errors = 0;
  return parseOrLeave(options, leave_, html);
}

void* BoundedParse::allocate(void* self, std::size_t size) {
  auto& parse = *static_cast<BoundedParse*>(self);
  if (void* taken = parse.take(size)) return taken;
  std::longjmp(parse.leave_, 1);
}

void* BoundedParse::take(std::size_t size) {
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

void* BoundedParse::newBlock(std::size_t size) {
  if (size > memory_ - held_) return nullptr;
  // No exception may cross the parser, which is C.
  try {
    std::unique_ptr<std::max_align_t[]> block(new std::max_align_t[size / kAlign]);
    blocks_.push_back(std::move(block));
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  held_ += size;
  return blocks_.back().get();
}

}  // namespace platform
