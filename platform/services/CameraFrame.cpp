#include "platform/services/CameraFrame.h"

// clang-format off
#include <cstdio>
#include <csetjmp>
#include <jpeglib.h>
#include <png.h>
// clang-format on

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace platform {
namespace {

// A camera frame is no bigger than this; a larger picture is refused before it is decoded.
constexpr std::size_t kMostPixels = 40'000'000;

CameraFrame sizedFrame(std::size_t width, std::size_t height) {
  if (width == 0 || height == 0 || width * height > kMostPixels) {
    throw CameraError("the picture is empty or too large for the camera");
  }
  CameraFrame frame;
  frame.width = static_cast<int>(width);
  frame.height = static_cast<int>(height);
  frame.gray.resize(width * height);
  return frame;
}

CameraFrame decodePng(const std::string& bytes) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    throw CameraError(std::string("the PNG picture cannot be read: ") + image.message);
  }
  image.format = PNG_FORMAT_GRAY;
  CameraFrame frame;
  try {
    frame = sizedFrame(image.width, image.height);
  } catch (...) {
    png_image_free(&image);
    throw;
  }
  if (!png_image_finish_read(&image, nullptr, frame.gray.data(), 0, nullptr)) {
    throw CameraError(std::string("the PNG picture cannot be read: ") + image.message);
  }
  return frame;
}

// libjpeg reports fatal errors through error_exit, which must not return.
struct JpegErrors {
  jpeg_error_mgr manager;
  std::jmp_buf escape;
  char message[JMSG_LENGTH_MAX];
};

void leaveJpeg(j_common_ptr info) {
  auto* errors = reinterpret_cast<JpegErrors*>(info->err);
  (*info->err->format_message)(info, errors->message);
  std::longjmp(errors->escape, 1);
}

// Every object that lives across the jump is made before setjmp, so the jump skips no
// destructor.
CameraFrame decodeJpeg(const std::string& bytes) {
  jpeg_decompress_struct info{};
  JpegErrors errors{};
  CameraFrame frame;
  info.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = leaveJpeg;
  if (setjmp(errors.escape)) {
    jpeg_destroy_decompress(&info);
    throw CameraError(std::string("the JPEG picture cannot be read: ") + errors.message);
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  info.out_color_space = JCS_GRAYSCALE;
  if (std::size_t(info.image_width) * info.image_height > kMostPixels) {
    std::snprintf(errors.message, sizeof errors.message, "too large for the camera");
    std::longjmp(errors.escape, 1);
  }
  jpeg_start_decompress(&info);
  frame.width = static_cast<int>(info.output_width);
  frame.height = static_cast<int>(info.output_height);
  frame.gray.resize(std::size_t(info.output_width) * info.output_height);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = frame.gray.data() + std::size_t(info.output_scanline) * info.output_width;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return frame;
}

}  // namespace

CameraFrame CameraFrame::fromImageFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in || std::filesystem::is_directory(file)) throw CameraError("there is no picture file " + file.string());
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() >= 8 && png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, 8) == 0) {
    return decodePng(bytes);
  }
  if (bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xFF && static_cast<unsigned char>(bytes[1]) == 0xD8 &&
      static_cast<unsigned char>(bytes[2]) == 0xFF) {
    return decodeJpeg(bytes);
  }
  throw CameraError(file.string() + " is not a picture the camera takes (PNG or JPEG)");
}

}  // namespace platform
