#include "platform/services/CameraFrame.h"

// clang-format off
#include <cstdio>
#include <csetjmp>
#include <jpeglib.h>
#include <png.h>
// clang-format on

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string>

namespace platform {
namespace {

// A camera frame is no bigger than this; a larger picture is refused before it is decoded.
constexpr std::size_t kMostPixels = 40'000'000;
// Nor is its file larger than this; a larger one is refused before it is read.
constexpr off_t kMostBytes = off_t{64} << 20;

struct ClosedAtEnd {
  int fd;
  ~ClosedAtEnd() { ::close(fd); }
};

CameraError notAFile(const std::filesystem::path& file, mode_t mode) {
  const char* kind = S_ISDIR(mode) ? "a folder" : S_ISFIFO(mode) ? "a named pipe" : S_ISSOCK(mode) ? "a socket" : "a device";
  return CameraError(file.string() + " is " + kind + ", not a picture file");
}

// Reads up to count bytes, fewer only at the end of the file.
std::size_t readUpTo(int fd, const std::filesystem::path& file, char* into, std::size_t count) {
  std::size_t done = 0;
  while (done < count) {
    const ssize_t got = ::read(fd, into + done, count - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw CameraError(file.string() + " cannot be read: " + std::strerror(errno));
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  return done;
}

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
  // Non-blocking, so that opening a named pipe does not wait for a writer.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    // A socket cannot be opened at all; its kind is told all the same.
    struct stat status {};
    if (::stat(file.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) throw notAFile(file, status.st_mode);
    throw CameraError("there is no picture file " + file.string());
  }
  const ClosedAtEnd closing{fd};
  struct stat status {};
  if (::fstat(fd, &status) != 0) throw CameraError(file.string() + " cannot be read: " + std::strerror(errno));
  if (!S_ISREG(status.st_mode)) throw notAFile(file, status.st_mode);
  if (status.st_size > kMostBytes) throw CameraError(file.string() + " is over 64 MiB, too large for the camera");

  // Read no further than the size: a file that grows meanwhile does not make the read longer.
  const auto size = static_cast<std::size_t>(status.st_size);
  char head[8];
  const std::size_t got = readUpTo(fd, file, head, std::min(sizeof head, size));
  const auto* first = reinterpret_cast<const unsigned char*>(head);
  const bool png = got == 8 && png_sig_cmp(first, 0, 8) == 0;
  const bool jpeg = got >= 3 && first[0] == 0xFF && first[1] == 0xD8 && first[2] == 0xFF;
  if (!png && !jpeg) throw CameraError(file.string() + " is not a picture the camera takes (PNG or JPEG)");
  std::string bytes(head, got);
  bytes.resize(size);
  bytes.resize(got + readUpTo(fd, file, bytes.data() + got, size - got));
  return png ? decodePng(bytes) : decodeJpeg(bytes);
}

}  // namespace platform
