#pragma once
// The input source of windowed runs: what the window reports, in the order it came, handed to
// the engine one frame at a time. The left mouse button is touch 0 (and so button 0); the right
// and middle buttons are mouse buttons 1 and 2; the wheel gives scroll notches; keys are held
// while down. A press and a release of the pointer (or of one key or button) never fall in one
// poll: what comes after the first waits for the next frame, so a quick click is still a press
// in one frame and a release in the next, and a press is seen where it happened before any move.

#include <array>
#include <cstddef>
#include <deque>
#include <optional>
#include <vector>

#include "engine/input/InputSource.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"

namespace engine::desktop {

class DesktopInput final : public input::InputSource {
 public:
  static constexpr int kPointerTouchId = 0;

  // Screen pixels, origin bottom-left.
  void PressPointer(const Vector2& at);
  void MovePointer(const Vector2& to);
  void ReleasePointer(const Vector2& at);
  // The window lost the pointer while it was down: the touch ends cancelled.
  void CancelPointer();
  // Buttons 1 (right) and 2 (middle); button 0 is the pointer.
  void SetButton(int button, bool down);
  // Notches away from the user > 0.
  void Wheel(float notches);
  void SetKey(KeyCode key, bool down);
  // Keys let go when the window loses the keyboard.
  void ReleaseAllKeys();

  input::InputFrame Poll() override;

  std::size_t Pending() const { return queue_.size(); }
  bool PointerDown() const { return pointerDown_; }

 private:
  enum class Kind { Press, Move, Release, Cancel, ButtonDown, ButtonUp, Wheel, KeyDown, KeyUp };
  struct Event {
    Kind kind = Kind::Move;
    Vector2 point;
    int button = 0;
    float notches = 0.0f;
    KeyCode key = KeyCode::None;
  };

  void Push(const Event& e);

  std::deque<Event> queue_;
  bool pointerDown_ = false;  // as queued (what the next events see)
  std::optional<Touch> touch_;
  Vector2 mouse_;
  std::array<bool, 3> buttons_{};
  std::vector<KeyCode> keys_;
};

}  // namespace engine::desktop
