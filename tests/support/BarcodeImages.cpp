/*
 * Renders test barcodes to image files. Each Barcode goes through zint into an 8-bit gray Picture.
 * The pictures are laid left to right on one white canvas, with a margin of kQuietZone pixels
 * around each. The canvas is then written through libpng or libjpeg. writeBarcodeImage drives that
 * path for any file, and barcodePicture does the same under $MOVIRA_HOME and returns the file it
 * wrote.
 */
#include "support/BarcodeImages.h"

// clang-format off
#include <cstdio>
#include <jpeglib.h>
#include <png.h>
#include <zint.h>
// clang-format on

#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <memory>
#include <stdexcept>

namespace testsupport {
namespace {

// Width in pixels of the white margin left of, right of, above and below every symbol.
constexpr int kQuietZone = 40;

// One gray byte per pixel, row by row, width × height bytes in all; 0 is black and 0xFF white.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> gray;
};

int zintSymbology(Symbology symbology) {
  switch (symbology) {
    case Symbology::Code128:
      return BARCODE_CODE128;
    case Symbology::Ean13:
      return BARCODE_EANX;
    case Symbology::QrCode:
      return BARCODE_QRCODE;
    case Symbology::Interleaved2Of5:
      return BARCODE_C25INTER;
  }
  // Reached only for a value outside the enumerators, since each case returns.
  throw std::logic_error("unknown symbology");
}

Picture draw(const Barcode& code) {
  std::unique_ptr<zint_symbol, decltype(&ZBarcode_Delete)> symbol(ZBarcode_Create(), &ZBarcode_Delete);
  symbol->symbology = zintSymbology(code.symbology);
  symbol->scale = 2;
  symbol->show_hrt = 0;
  const auto* data = reinterpret_cast<const unsigned char*>(code.data.data());
  // Results below ZINT_ERROR are warnings and still give a bitmap; only errors throw.
  if (ZBarcode_Encode_and_Buffer(symbol.get(), data, static_cast<int>(code.data.size()), 0) >= ZINT_ERROR) {
    throw std::runtime_error(std::string("zint cannot draw ") + code.data + ": " + symbol->errtxt);
  }
  Picture picture{symbol->bitmap_width, symbol->bitmap_height, {}};
  picture.gray.resize(static_cast<std::size_t>(picture.width) * picture.height);
  // zint's bitmap holds three bytes per pixel, so pixel i starts at byte i*3; the first of those
  // bytes becomes the gray value.
  for (std::size_t i = 0; i < picture.gray.size(); ++i) picture.gray[i] = symbol->bitmap[i * 3];
  return picture;
}

// Example: parts of 100×50 and 60×80 give a canvas 40+100+40+60+40 = 280 wide and max(50, 80)+80 =
// 160 high. Every part's top row sits at y = 40, so shorter parts have white below them.
Picture sideBySide(const std::vector<Picture>& parts) {
  Picture canvas;
  canvas.width = kQuietZone;
  for (const auto& part : parts) {
    canvas.width += part.width + kQuietZone;
    canvas.height = std::max(canvas.height, part.height + 2 * kQuietZone);
  }
  canvas.gray.assign(static_cast<std::size_t>(canvas.width) * canvas.height, 0xFF);
  int left = kQuietZone;
  for (const auto& part : parts) {
    for (int y = 0; y < part.height; ++y) {
      std::copy_n(part.gray.begin() + static_cast<std::ptrdiff_t>(y) * part.width, part.width,
                  canvas.gray.begin() + static_cast<std::ptrdiff_t>(y + kQuietZone) * canvas.width + left);
    }
    left += part.width + kQuietZone;
  }
  return canvas;
}

void writePng(const std::filesystem::path& file, const Picture& picture) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.width);
  image.height = static_cast<png_uint_32>(picture.height);
  image.format = PNG_FORMAT_GRAY;
  // A row stride of 0 lets libpng take each row as width bytes, which matches Picture's packing.
  if (!png_image_write_to_file(&image, file.c_str(), 0, picture.gray.data(), 0, nullptr)) {
    throw std::runtime_error("cannot write " + file.string() + ": " + image.message);
  }
}

void writeJpeg(const std::filesystem::path& file, const Picture& picture) {
  std::unique_ptr<FILE, decltype(&std::fclose)> out(std::fopen(file.c_str(), "wb"), &std::fclose);
  if (!out) throw std::runtime_error("cannot write " + file.string());
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  jpeg_stdio_dest(&info, out.get());
  info.image_width = static_cast<JDIMENSION>(picture.width);
  info.image_height = static_cast<JDIMENSION>(picture.height);
  info.input_components = 1;
  info.in_color_space = JCS_GRAYSCALE;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 95, TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    // jpeg_write_scanlines takes non-const rows, but the picture is only read.
    auto* row = const_cast<JSAMPLE*>(picture.gray.data() + std::size_t(info.next_scanline) * picture.width);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
}

}  // namespace

void writeBarcodeImage(const std::filesystem::path& file, const std::vector<Barcode>& codes, ImageFormat format) {
  std::vector<Picture> parts;
  for (const auto& code : codes) parts.push_back(draw(code));
  const Picture picture = sideBySide(parts);
  if (format == ImageFormat::Png) {
    writePng(file, picture);
  } else {
    writeJpeg(file, picture);
  }
}

std::filesystem::path barcodePicture(const std::string& name, const std::vector<Barcode>& codes, ImageFormat format) {
  const char* home = std::getenv("MOVIRA_HOME");
  if (!home) throw std::runtime_error("MOVIRA_HOME names no folder for the pictures");
  const auto file = std::filesystem::path(home) / name;
  writeBarcodeImage(file, codes, format);
  return file;
}

}  // namespace testsupport
