#pragma once

#include <cstddef>
#include <string>

namespace movira {

// What went outside the app (calls placed, URLs opened, items shared), told once: each
// event goes under the first drawing after it and not under the later ones.
class EventLines {
 public:
  // Main thread only. One line each for the events since the last call.
  std::string takeNew();

 private:
  std::size_t calls_ = 0;
  std::size_t openedUrls_ = 0;
  std::size_t shares_ = 0;
};

}  // namespace movira
