#pragma once
// An input source played from a script: fingers pressed, moved and released at screen points,
// mouse buttons, the wheel and keys, each at a frame counted from the next poll (frame 0 is the
// next frame the engine runs). Tests and headless runs use it.

#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/input/InputSource.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine::ui {
class RectTransform;
}

namespace engine::input {

class ScriptedInput final : public InputSource {
 public:
  // A new finger down at `at`; returns its id. Ids count from 0 and are never reused.
  int Press(const Vector2& at, int frame = 0);
  void Move(int finger, const Vector2& to, int frame = 0);
  // The finger ends at its last position.
  void Release(int finger, int frame = 0);
  void Cancel(int finger, int frame = 0);

  // Down at `frame`, up the frame after.
  int Tap(const Vector2& at, int frame = 0);
  // Down at `frame`, up `frames` frames later (at least one), never moving.
  int Hold(const Vector2& at, int frames, int frame = 0);
  // Down at `from` at `frame`; in each of the next `frames` frames (at least one) an equal step
  // towards `to`, reaching it in the last; up the frame after.
  int Drag(const Vector2& from, const Vector2& to, int frames, int frame = 0);
  // A tap on the screen point of a world point as the main camera sees it now; -1 (and an
  // error) without a main camera.
  int TapWorld(const Vector3& world, int frame = 0);
  // The screen point of a world point through the main camera; none without one.
  static std::optional<Vector2> ScreenPointOf(const Vector3& world);

  // UI elements by path: the first name is the object of an enabled canvas (nested canvases
  // too; the first enabled one of that name), the rest the names of active objects below it
  // ("UIMainDialog(Clone)/Root/BtnDraw"). The point is the screen centre of the element's
  // rectangle now, through its root canvas's camera (overlay: screen pixels), scalers included.
  // None, when no active element lies at the path.
  static std::optional<Vector2> ScreenPointOfElement(std::string_view path);
  // The screen centre of a UI rectangle under an enabled canvas (as above); none without one.
  static std::optional<Vector2> ScreenPointOfRect(const ui::RectTransform& rect);
  // Presses at that point as Tap, Hold and Press do; -1 (and an error naming the path) when no
  // element lies there.
  int TapElement(std::string_view path, int frame = 0);
  int HoldElement(std::string_view path, int frames, int frame = 0);
  int PressElement(std::string_view path, int frame = 0);
  // A tap at a rectangle's screen centre; -1 (and an error naming it) when it has none.
  int TapRect(const ui::RectTransform& rect, int frame = 0);

  // Mouse: buttons 0 left, 1 right, 2 middle.
  void MoveMouse(const Vector2& to, int frame = 0);
  void PressButton(int button, int frame = 0);
  void ReleaseButton(int button, int frame = 0);
  // Moves to `at` and presses at `frame`, releases the frame after.
  void Click(int button, const Vector2& at, int frame = 0);
  // Presses at `from`, moves as Drag does, releases the frame after reaching `to`.
  void MouseDrag(int button, const Vector2& from, const Vector2& to, int frames, int frame = 0);
  // Wheel notches in that frame (away from the user > 0).
  void Scroll(float notches, int frame = 0);
  // Whether a mouse is attached (from the next poll on).
  void SetMousePresent(bool present) { mousePresent_ = present; }

  void PressKey(KeyCode key, int frame = 0);
  void ReleaseKey(KeyCode key, int frame = 0);
  // Down at `frame`, up the frame after.
  void TapKey(KeyCode key, int frame = 0);

  // Nothing left to play.
  bool Idle() const { return actions_.empty(); }
  // Polls so far.
  std::int64_t PollCount() const { return polls_; }

  InputFrame Poll() override;

 private:
  enum class Kind { Press, Move, Release, Cancel, MouseMove, ButtonDown, ButtonUp, Scroll, KeyDown, KeyUp };
  struct Action {
    Kind kind = Kind::Press;
    int id = 0;
    Vector2 point;
    float value = 0.0f;
    KeyCode key = KeyCode::None;
  };

  void Schedule(int frame, Action action);
  void Apply(const Action& action);

  std::multimap<std::int64_t, Action> actions_;  // by poll; equal polls keep scripting order
  std::map<int, Touch> touches_;                 // by id
  std::vector<KeyCode> keys_;
  std::int64_t polls_ = 0;
  int nextFinger_ = 0;
  bool mousePresent_ = true;
  Vector2 mousePosition_;
  std::array<bool, 3> buttons_{};
  float scroll_ = 0.0f;
};

}  // namespace engine::input
