/*
 * Keeps a single camera that hands each shown picture to the reader that started capturing most
 * recently and is still alive. Readers are held weakly in start order, and expired ones are
 * dropped whenever a reader stops or a picture is shown.
 */
#include "platform/services/Camera.h"

#include <algorithm>

#include "platform/foundation/RunLoop.h"

namespace platform {

Camera& Camera::shared() {
  static Camera camera;
  return camera;
}

void Camera::startCapture(const std::weak_ptr<CameraReader>& reader) {
  assertMainThread();
  if (const auto live = reader.lock()) {
    // Any earlier entry for this reader is removed first, so starting again moves it to the back
    // without a duplicate.
    stopCapture(*live);
    readers_.push_back(reader);
  }
}

void Camera::stopCapture(const CameraReader& reader) {
  std::erase_if(readers_, [&](const auto& weak) {
    const auto live = weak.lock();
    return !live || live.get() == &reader;
  });
}

bool Camera::isCapturing(const CameraReader& reader) const {
  return std::ranges::any_of(readers_, [&](const auto& weak) { return weak.lock().get() == &reader; });
}

std::shared_ptr<CameraReader> Camera::capturingReader() {
  // After pruning, the back entry is live, so lock yields a reader.
  std::erase_if(readers_, [](const auto& weak) { return weak.expired(); });
  if (readers_.empty()) throw CameraError("no barcode reader is running: the camera is off");
  return readers_.back().lock();
}

std::vector<ZBarSymbol> Camera::show(const CameraFrame& frame) {
  assertMainThread();
  return capturingReader()->cameraDidCapture(frame);
}

std::vector<ZBarSymbol> Camera::showImageFile(const std::filesystem::path& file) {
  assertMainThread();
  // The reader is looked up before the file is read, so a camera with no reader fails without
  // opening the file.
  const auto reader = capturingReader();
  return reader->cameraDidCapture(CameraFrame::fromImageFile(file));
}

}  // namespace platform
