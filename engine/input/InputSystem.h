#pragma once
// The input of one engine: its source, the state read from the last poll (touches, buttons,
// pointer, wheel, keys) with this frame's presses and releases, and the finger tracker. The
// engine updates it in the input step of every frame; the Input facade reads it.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/input/FingerTracker.h"
#include "engine/input/InputFrame.h"
#include "engine/input/InputSource.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/log/CurrentOf.h"
#include "engine/math/Vector2.h"

namespace engine::input {

class InputSystem : public CurrentOf<InputSystem> {
 public:
  static constexpr int kButtonCount = 3;

  // Without a source it plays an empty script.
  explicit InputSystem(std::unique_ptr<InputSource> source = nullptr);
  InputSystem(const InputSystem&) = delete;
  InputSystem& operator=(const InputSystem&) = delete;

  InputSource& Source() { return *source_; }
  // A null source is refused with an error.
  void SetSource(std::unique_ptr<InputSource> source);

  // Polls the source, works out this frame's state, then updates the fingers.
  void Update(std::int64_t unscaledNowMicros);

  const std::vector<Touch>& Touches() const { return touches_; }
  // Buttons 0 left, 1 right, 2 middle. A touch down counts as button 0 held. Another button is
  // never down.
  bool ButtonHeld(int button) const;
  bool ButtonDown(int button) const;
  bool ButtonUp(int button) const;
  // The mouse's own buttons, touches left out.
  bool MouseButtonHeld(int button) const;
  // The first touch while any is on the screen, else the mouse.
  Vector2 PointerPosition() const;
  Vector2 MousePosition() const { return mousePosition_; }
  bool MousePresent() const { return mousePresent_; }
  // 0.1 per wheel notch this frame, away from the user > 0.
  float ScrollDelta() const { return scroll_; }
  bool KeyHeld(KeyCode key) const;
  bool KeyDown(KeyCode key) const;
  bool KeyUp(KeyCode key) const;

  FingerTracker& Fingers() { return fingers_; }

 private:
  void ReadTouches(std::vector<Touch> polled);

  std::unique_ptr<InputSource> source_;
  std::vector<Touch> touches_;
  std::array<bool, kButtonCount> mouseHeld_{};
  std::array<bool, kButtonCount> held_{};
  std::array<bool, kButtonCount> wasHeld_{};
  std::vector<KeyCode> keys_;
  std::vector<KeyCode> lastKeys_;
  Vector2 mousePosition_;
  bool mousePresent_ = true;
  float scroll_ = 0.0f;
  FingerTracker fingers_;
};

}  // namespace engine::input
