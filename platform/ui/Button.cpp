/*
 * Keeps a button's titles, title colours, images and background images in one map per kind, keyed
 * by the whole control-state mask, and resolves each for a state by an exact match or else the
 * normal state's value. The title label is shared and refreshed from the current state whenever it
 * is asked for.
 */
#include "platform/ui/Button.h"

namespace platform {

namespace {
// The system button's blue; a custom button's title is white unless set.
const Color kSystemTint = Color::fromRGB(0, 122, 255);
}  // namespace

std::shared_ptr<Button> Button::buttonWithType(ButtonType type) { return std::make_shared<Button>(Rect{}, type); }

Button::Button(const Rect& frame, ButtonType type)
    : Control(frame), buttonType(type), titleLabel_(std::make_shared<Label>()) {
  titleLabel_->font = Font::systemFont(15);
  titleLabel_->textAlignment = TextAlignment::Center;
  // Only the normal state gets a default colour, so every other state shows the normal colour
  // until it is set.
  titleColors_[ControlStateNormal] = type == ButtonType::Custom ? Color::white() : kSystemTint;
}

template <typename T>
std::optional<T> Button::lookup(const PerState<T>& values, unsigned state) {
  // The match is on the whole mask: with values for normal and highlighted, the state highlighted
  // and selected (5) gets the normal value, not the highlighted one.
  if (auto it = values.find(state); it != values.end()) return it->second;
  if (auto it = values.find(ControlStateNormal); it != values.end()) return it->second;
  return std::nullopt;
}

template <typename T>
void Button::store(PerState<T>& values, std::optional<T> value, unsigned state) {
  // An empty value erases the state's entry, so that state falls back to normal again; with the
  // normal title colour erased too, the label shows white.
  if (value)
    values[state] = std::move(*value);
  else
    values.erase(state);
}

void Button::setTitleForState(std::optional<std::string> title, unsigned state) { store(titles_, std::move(title), state); }

void Button::setTitleColorForState(std::optional<Color> color, unsigned state) { store(titleColors_, color, state); }

void Button::setImageForState(std::optional<std::string> imageName, unsigned state) {
  store(images_, std::move(imageName), state);
}

void Button::setBackgroundImageForState(std::optional<std::string> imageName, unsigned state) {
  store(backgroundImages_, std::move(imageName), state);
}

std::optional<std::string> Button::titleForState(unsigned state) const { return lookup(titles_, state); }

std::optional<Color> Button::titleColorForState(unsigned state) const { return lookup(titleColors_, state); }

std::optional<std::string> Button::imageForState(unsigned state) const { return lookup(images_, state); }

std::optional<std::string> Button::backgroundImageForState(unsigned state) const {
  return lookup(backgroundImages_, state);
}

std::shared_ptr<Label> Button::titleLabel() const {
  titleLabel_->text = currentTitle();
  titleLabel_->textColor = currentTitleColor().value_or(Color::white());
  titleLabel_->frame = bounds();
  return titleLabel_;
}

}  // namespace platform
