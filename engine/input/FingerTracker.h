#pragma once
// The fingers of one engine, updated in the input step after the poll. A finger that lifts
// within kTapSeconds of going down and within kTapPixels (scaled pixels) of where it went down
// is a tap.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/input/Finger.h"
#include "engine/math/Vector2.h"

namespace engine::input {

class InputSystem;

class FingerTracker {
 public:
  static constexpr float kTapSeconds = 0.5f;
  static constexpr float kTapPixels = 25.0f;

  // Fingers down now, in the order they went down.
  const std::vector<Finger>& All() const { return view_; }

  // Raised in the input step: Up for each finger lifted (then Tap when it was one), then Down
  // for each new finger, then Down, Up (and Tap) for each that went down and up within the
  // frame. Handlers see the list of this frame.
  Event<const Finger&>& Down() { return down_; }
  Event<const Finger&>& Up() { return up_; }
  Event<const Finger&>& Tap() { return tap_; }

  // Whether the left mouse button counts as a finger while no touch is down; unless set, it
  // does exactly when the platform is not a mobile one.
  bool UseMouse() const;
  void SetUseMouse(bool use) { useMouse_ = use; }

  // Answers whether a screen point is over the UI; set by the UI event system. Unset: never.
  void SetOverGuiTest(std::function<bool(const Vector2&)> test) { overGui_ = std::move(test); }
  bool IsOverGui(const Vector2& screen) const;

  void Update(const InputSystem& input, std::int64_t unscaledNowMicros);
  void Clear();

 private:
  struct Tracked {
    Finger finger;
    std::int64_t downMicros = 0;
  };

  void RaiseUp(const Finger& finger);

  std::vector<Tracked> tracked_;
  std::vector<Finger> view_;
  Event<const Finger&> down_;
  Event<const Finger&> up_;
  Event<const Finger&> tap_;
  std::optional<bool> useMouse_;
  std::function<bool(const Vector2&)> overGui_;
};

}  // namespace engine::input
