#pragma once

#include <gumbo.h>

#include <csetjmp>
#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace platform {

// One page parsed by gumbo within a hard limit on its memory. Gumbo cannot be told to stop,
// so its allocator leaves it by longjmp, as libpng's error handling leaves libpng; everything
// it took is in one arena that goes whole with this object, also the tree it built.
class BoundedParse {
 public:
  explicit BoundedParse(std::size_t memory) : memory_(memory) {}
  BoundedParse(const BoundedParse&) = delete;
  BoundedParse& operator=(const BoundedParse&) = delete;

  // The parsed page, or nothing when it needed more memory than it may take.
  const GumboOutput* parse(std::string_view html);

 private:
  static void* allocate(void* self, std::size_t size);
  // What the parser lets go of goes with the arena: its own cleanup would walk the tree
  // recursively, which a deeply nested page would take past the end of the stack.
  static void deallocate(void*, void*) {}
  // Nothing when the memory is used up.
  void* take(std::size_t size);
  void* newBlock(std::size_t size);

  const std::size_t memory_;
  std::size_t held_ = 0;
  std::jmp_buf leave_;

  std::vector<std::unique_ptr<std::max_align_t[]>> blocks_;
  std::byte* next_ = nullptr;
  std::size_t left_ = 0;
};

}  // namespace platform
