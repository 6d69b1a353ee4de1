#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class View;

enum class GestureState { Possible = 0, Began = 1, Changed = 2, Ended = 3, Cancelled = 4, Failed = 5 };

// Turns a person's touches on a view into calls of its actions. Interaction drives it.
class GestureRecognizer : public std::enable_shared_from_this<GestureRecognizer> {
 public:
  using Action = std::function<void(GestureRecognizer& sender)>;

  explicit GestureRecognizer(Action action);
  virtual ~GestureRecognizer() = default;

  virtual std::string kind() const = 0;

  GestureState state = GestureState::Possible;
  bool enabled = true;

  void addTarget(Action action);
  std::shared_ptr<View> view() const { return view_.lock(); }

  // Moves to the state and runs every action; a discrete gesture (tap, swipe) reports Ended.
  void fire(GestureState newState);

 private:
  friend class View;
  std::weak_ptr<View> view_;
  std::vector<Action> actions_;
};

class TapGestureRecognizer : public GestureRecognizer {
 public:
  using GestureRecognizer::GestureRecognizer;
  std::string kind() const override { return "tap"; }
  int numberOfTapsRequired = 1;
  int numberOfTouchesRequired = 1;
};

enum class SwipeDirection { Right, Left, Up, Down };

class SwipeGestureRecognizer : public GestureRecognizer {
 public:
  using GestureRecognizer::GestureRecognizer;
  std::string kind() const override { return "swipe"; }
  SwipeDirection direction = SwipeDirection::Right;
};

class LongPressGestureRecognizer : public GestureRecognizer {
 public:
  using GestureRecognizer::GestureRecognizer;
  std::string kind() const override { return "longPress"; }
  // How long a finger must rest before the press begins, in seconds.
  double minimumPressDuration = 0.5;
};

}  // namespace platform
