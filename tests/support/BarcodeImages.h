#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

enum class Symbology { Code128, Ean13, QrCode, Interleaved2Of5 };

struct Barcode {
  Symbology symbology;
  std::string data;
};

enum class ImageFormat { Png, Jpeg };

// Draws the codes with zint side by side, left to right, on a white ground with room around
// each, and writes the picture as PNG or JPEG. Throws std::runtime_error when zint refuses
// the data or the file cannot be written.
void writeBarcodeImage(const std::filesystem::path& file, const std::vector<Barcode>& codes,
                       ImageFormat format = ImageFormat::Png);

// The same, written under the given name into the test's home folder ($MOVIRA_HOME).
std::filesystem::path barcodePicture(const std::string& name, const std::vector<Barcode>& codes,
                                     ImageFormat format = ImageFormat::Png);

}  // namespace testsupport
