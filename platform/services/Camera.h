#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/services/CameraFrame.h"
#include "platform/services/ZBarImageScanner.h"

namespace platform {

// Whatever looks through the camera: decodes each frame it is shown.
class CameraReader {
 public:
  virtual ~CameraReader() = default;
  // Reports the codes read in the frame as the reader does, and answers them.
  virtual std::vector<ZBarSymbol> cameraDidCapture(const CameraFrame& frame) = 0;
};

// The phone's camera. There is no lens here: tests and the terminal front end show it a
// picture, and the reader that started capturing last, and still captures, sees it.
// Main thread only.
class Camera {
 public:
  static Camera& shared();

  void startCapture(const std::weak_ptr<CameraReader>& reader);
  void stopCapture(const CameraReader& reader);
  bool isCapturing(const CameraReader& reader) const;

  // The codes the reader read in the frame (none is not an error: the camera saw nothing
  // readable). Throws CameraError when no reader is capturing, or the camera can not take
  // the file (see CameraError).
  std::vector<ZBarSymbol> show(const CameraFrame& frame);
  std::vector<ZBarSymbol> showImageFile(const std::filesystem::path& file);

  // No reader captures any more (between tests).
  void reset() { readers_.clear(); }

 private:
  Camera() = default;
  std::shared_ptr<CameraReader> capturingReader();

  std::vector<std::weak_ptr<CameraReader>> readers_;
};

}  // namespace platform
