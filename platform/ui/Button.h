#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Control.h"
#include "platform/ui/Label.h"

namespace platform {

// RoundedRect is the older platform's standard button; it draws like System.
enum class ButtonType { Custom, System, RoundedRect, DetailDisclosure, InfoLight, InfoDark, ContactAdd };

// A push button with a title, title colour, image and background image per control state;
// a state without its own value shows the normal state's.
class Button : public Control {
 public:
  static std::shared_ptr<Button> buttonWithType(ButtonType type);
  explicit Button(const Rect& frame = {}, ButtonType type = ButtonType::Custom);

  std::string kind() const override { return "button"; }

  const ButtonType buttonType;

  void setTitleForState(std::optional<std::string> title, unsigned state);
  void setTitleColorForState(std::optional<Color> color, unsigned state);
  void setImageForState(std::optional<std::string> imageName, unsigned state);
  void setBackgroundImageForState(std::optional<std::string> imageName, unsigned state);

  std::optional<std::string> titleForState(unsigned state) const;
  std::optional<Color> titleColorForState(unsigned state) const;
  std::optional<std::string> imageForState(unsigned state) const;
  std::optional<std::string> backgroundImageForState(unsigned state) const;

  std::optional<std::string> currentTitle() const { return titleForState(state()); }
  std::optional<Color> currentTitleColor() const { return titleColorForState(state()); }
  std::optional<std::string> currentImage() const { return imageForState(state()); }
  std::optional<std::string> currentBackgroundImage() const { return backgroundImageForState(state()); }

  // The label that draws the title; its font is the title's font. Its text and colour
  // follow the current title whenever it is asked for.
  std::shared_ptr<Label> titleLabel() const;

 private:
  template <typename T>
  using PerState = std::map<unsigned, T>;
  template <typename T>
  static std::optional<T> lookup(const PerState<T>& values, unsigned state);
  template <typename T>
  static void store(PerState<T>& values, std::optional<T> value, unsigned state);

  PerState<std::string> titles_;
  PerState<Color> titleColors_;
  PerState<std::string> images_;
  PerState<std::string> backgroundImages_;
  std::shared_ptr<Label> titleLabel_;
};

}  // namespace platform
