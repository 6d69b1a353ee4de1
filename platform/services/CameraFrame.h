#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace platform {

// What the camera can not take: a missing file, anything but a regular file, a file over
// 64 MiB, or one that is not a PNG or JPEG picture.
class CameraError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One picture the camera sees, as 8-bit grey levels, row after row.
struct CameraFrame {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> gray;

  // Decodes a PNG or JPEG file (told apart by their first bytes, before the rest is read).
  // Throws CameraError.
  static CameraFrame fromImageFile(const std::filesystem::path& file);
};

}  // namespace platform
