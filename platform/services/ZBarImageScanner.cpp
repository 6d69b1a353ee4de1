/*
 * Wraps a zbar image scanner and turns a gray camera frame into the list of codes zbar finds in
 * it. The zbar scanner sits in a hidden struct, so the header needs no zbar types. It lives as
 * long as this object, so settings given through setSymbologyConfigTo hold for every later
 * scanImage call. Each scan builds and frees its own zbar image.
 */
#include "platform/services/ZBarImageScanner.h"

#include <zbar.h>

namespace platform {

using namespace zbar;

struct ZBarImageScanner::Zbar {
  zbar_image_scanner_t* scanner = zbar_image_scanner_create();
  ~Zbar() { zbar_image_scanner_destroy(scanner); }
};

ZBarImageScanner::ZBarImageScanner() : zbar_(std::make_unique<Zbar>()) {}
ZBarImageScanner::~ZBarImageScanner() = default;

void ZBarImageScanner::setSymbologyConfigTo(int symbology, int config, int value) {
  zbar_image_scanner_set_config(zbar_->scanner, static_cast<zbar_symbol_type_t>(symbology),
                                static_cast<zbar_config_t>(config), value);
}

std::vector<ZBarSymbol> ZBarImageScanner::scanImage(const CameraFrame& frame) {
  std::vector<ZBarSymbol> symbols;
  std::unique_ptr<zbar_image_t, decltype(&zbar_image_destroy)> image(zbar_image_create(), &zbar_image_destroy);
  // Y800 is a single 8-bit gray channel, one byte per pixel, so frame.gray is read as width times
  // height bytes.
  zbar_image_set_format(image.get(), zbar_fourcc('Y', '8', '0', '0'));
  zbar_image_set_size(image.get(), static_cast<unsigned>(frame.width), static_cast<unsigned>(frame.height));
  // The frame keeps its pixels; zbar only reads them during the scan.
  zbar_image_set_data(image.get(), frame.gray.data(), frame.gray.size(), nullptr);
  // zbar_scan_image returns how many symbols it found, or a negative value on error; both zero and
  // an error give an empty list.
  if (zbar_scan_image(zbar_->scanner, image.get()) <= 0) return symbols;
  for (auto* symbol = zbar_image_first_symbol(image.get()); symbol; symbol = zbar_symbol_next(symbol)) {
    symbols.push_back({zbar_get_symbol_name(zbar_symbol_get_type(symbol)),
                       std::string(zbar_symbol_get_data(symbol), zbar_symbol_get_data_length(symbol))});
  }
  return symbols;
}

}  // namespace platform
