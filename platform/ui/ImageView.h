#pragma once

#include <optional>
#include <string>

#include "platform/ui/View.h"

namespace platform {

enum class ContentMode { ScaleToFill, ScaleAspectFit, ScaleAspectFill, Center };

// Shows a picture of the application's images by name. Takes no touches unless switched on.
class ImageView : public View {
 public:
  explicit ImageView(const Rect& frame = {}, std::optional<std::string> image = std::nullopt)
      : View(frame), image(std::move(image)) {
    userInteractionEnabled = false;
  }

  std::string kind() const override { return "imageView"; }

  std::optional<std::string> image;
  ContentMode contentMode = ContentMode::ScaleToFill;
};

}  // namespace platform
