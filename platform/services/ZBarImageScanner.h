#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/services/CameraFrame.h"

namespace platform {

// zbar's numbers for what the reader sets: a symbology and a setting of it.
inline constexpr int kZBarI25 = 25;
inline constexpr int kZBarCfgEnable = 0;

// One code read in a frame: its symbology's name ("CODE-128", "QR-Code") and its text.
struct ZBarSymbol {
  std::string typeName;
  std::string data;
  bool operator==(const ZBarSymbol&) const = default;
};

// zbar's image scanner with its default symbologies until told otherwise.
class ZBarImageScanner {
 public:
  ZBarImageScanner();
  ~ZBarImageScanner();
  ZBarImageScanner(const ZBarImageScanner&) = delete;
  ZBarImageScanner& operator=(const ZBarImageScanner&) = delete;

  void setSymbologyConfigTo(int symbology, int config, int value);
  // The codes in the frame, in the order zbar lists them; none when nothing is readable.
  std::vector<ZBarSymbol> scanImage(const CameraFrame& frame);

 private:
  struct Zbar;
  std::unique_ptr<Zbar> zbar_;
};

}  // namespace platform
