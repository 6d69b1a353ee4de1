#pragma once

#include <gumbo.h>

#include <atomic>
#include <chrono>
#include <csetjmp>
#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/services/PageText.h"

namespace platform {

// One page parsed by gumbo within hard limits on memory and on the reading thread's CPU time,
// and stopped at once when the cancel flag is set. Gumbo cannot be told to stop, so its
// allocator leaves it by longjmp, as libpng's error handling leaves libpng; everything it
// took is in one arena that goes whole with this object, also the tree it built.
class BoundedParse {
 public:
  enum class Outcome { Parsed, TooLarge, Cancelled };

  BoundedParse(const PageText::Limits& limits, const std::atomic<bool>* cancel);
  BoundedParse(const BoundedParse&) = delete;
  BoundedParse& operator=(const BoundedParse&) = delete;

  // The parsed page, or nothing when it passed a limit or was cancelled: outcome() says which.
  const GumboOutput* parse(std::string_view html);
  Outcome outcome() const { return outcome_; }

 private:
  static void* allocate(void* self, std::size_t size);
  // What the parser lets go of goes with the arena: its own cleanup would walk the tree
  // recursively, which a deeply nested page would take past the end of the stack.
  static void deallocate(void*, void*) {}
  // Nothing when the parser must stop here.
  void* take(std::size_t size);
  bool stopsHere();
  void* newBlock(std::size_t size);

  PageText::Limits limits_;
  const std::atomic<bool>* cancel_;
  std::chrono::nanoseconds deadline_{};
  std::size_t held_ = 0;
  unsigned sinceClock_ = 0;
  Outcome outcome_ = Outcome::Parsed;
  std::jmp_buf leave_;

  std::vector<std::unique_ptr<std::max_align_t[]>> blocks_;
  std::byte* next_ = nullptr;
  std::size_t left_ = 0;
};

}  // namespace platform
