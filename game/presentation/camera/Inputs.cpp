/*
 * Collects finger, mouse and keyboard state into static values and queries that the cameras share.
 * Start subscribes to the tap and up events, whose handlers raise flags that LateUpdate lowers
 * again. Update derives pinch, twist, centres and deltas from the one-finger and two-finger
 * filters, so it has to run before a camera reads them, or the camera works with the previous
 * frame's gesture. The button and key queries ask the engine directly at the time of the call.
 */
#include "game/presentation/camera/Inputs.h"

#include <vector>

#include "engine/core/Lifecycle.h"
#include "engine/input/Fingers.h"
#include "engine/input/Input.h"
#include "engine/physics/Layers.h"
#include "engine/platform/Application.h"
#include "engine/ui/EventSystem.h"

namespace Camkit::Designer {

namespace {
using engine::Input;
using engine::KeyCode;
using engine::Vector2;
using engine::input::Fingers;

// Start installs this version with the raycast layers set; the static initialiser and ResetValues
// use the plain intercept at height zero.
engine::input::ScreenDepth GroundDepth() {
  engine::input::ScreenDepth depth = engine::input::ScreenDepth::HeightIntercept(0.0f);
  depth.layers = engine::Layers::DefaultRaycastMask();
  return depth;
}

// Compares the squared length, so a vector shorter than 0.00001 counts as zero.
bool IsZero(const Vector2& v) { return v.SqrMagnitude() < 1e-10f; }
}  // namespace

bool Inputs::isFingerTap = false;
bool Inputs::isFingerUp = false;
engine::input::Filter Inputs::OneFingerFilter{1, true};
engine::input::Filter Inputs::TwoFingerFilter{2, true};
engine::input::ScreenDepth Inputs::ScreenDepth = engine::input::ScreenDepth::HeightIntercept(0.0f);
float Inputs::pinchScale = 0.0f;
// Rests at 1 because the top-down camera multiplies its size by it; a resting value of 0 would
// force the size to its lower limit.
float Inputs::pinchRatio = 1.0f;
float Inputs::twistDegrees = 0.0f;
Vector2 Inputs::oneFingerScaledPixelDelta;
Vector2 Inputs::twoFingerScaledPixelDelta;
Vector2 Inputs::lastScreenPointTwoFingersCenter;
Vector2 Inputs::lastScreenPointOneFingerCenter;
Vector2 Inputs::lastScreenPointAnyFingerCountCenter;
Vector2 Inputs::screenPointTwoFingersCenter;
Vector2 Inputs::screenPointOneFingerCenter;
Vector2 Inputs::screenPointAnyFingerCountCenter;

namespace {
// The constant exists for its initialiser, which registers the reset hook during static
// initialisation. It stands after the members above so that they are initialised first.
[[maybe_unused]] const bool resetRegistered = [] {
  engine::Lifecycle::OnReset([] { Inputs::ResetValues(); });
  return true;
}();
}  // namespace

// Repeats the initial values above. A new static member needs a line here too, or its old value
// survives a reset.
void Inputs::ResetValues() {
  isFingerTap = false;
  isFingerUp = false;
  OneFingerFilter = {1, true};
  TwoFingerFilter = {2, true};
  ScreenDepth = engine::input::ScreenDepth::HeightIntercept(0.0f);
  pinchScale = 0.0f;
  pinchRatio = 1.0f;
  twistDegrees = 0.0f;
  oneFingerScaledPixelDelta = {};
  twoFingerScaledPixelDelta = {};
  lastScreenPointTwoFingersCenter = {};
  lastScreenPointOneFingerCenter = {};
  lastScreenPointAnyFingerCountCenter = {};
  screenPointTwoFingersCenter = {};
  screenPointOneFingerCenter = {};
  screenPointAnyFingerCountCenter = {};
}

void Inputs::Start() {
  ScreenDepth = GroundDepth();
  // Off mobile the mouse acts as a finger, so mouse drags also reach the finger filters.
  Fingers::SetUseMouse(!engine::platform::Application::IsMobile());
  Fingers::Tap().Add({this, &Inputs::OnFingerTap});
  Fingers::Up().Add({this, &Inputs::OnFingerUp});
}

// The object and method pairs must match those added in Start; a handler left behind would be
// called on a destroyed component.
void Inputs::OnDestroyed() {
  Fingers::Tap().Remove({this, &Inputs::OnFingerTap});
  Fingers::Up().Remove({this, &Inputs::OnFingerUp});
}

void Inputs::OnFingerTap(const engine::input::Finger&) { isFingerTap = true; }
void Inputs::OnFingerUp(const engine::input::Finger&) { isFingerUp = true; }

void Inputs::Update() {
  // Both lists are fetched once, so the values below describe the same fingers.
  const std::vector<engine::input::Finger> two = TwoFingerFilter.GetFingers();
  const std::vector<engine::input::Finger> one = OneFingerFilter.GetFingers();

  pinchScale = Fingers::PinchScale(two);
  pinchRatio = Fingers::PinchRatio(two);
  twistDegrees = Fingers::TwistDegrees(two);

  const float scaling = Fingers::ScalingFactor();
  lastScreenPointTwoFingersCenter = Fingers::LastScreenCenter(two);
  screenPointTwoFingersCenter = Fingers::ScreenCenter(two);
  // Only the deltas are scaled; the centres stay in screen pixels. A move from (100, 200) to (110,
  // 200) with a factor of 0.5 gives (5, 0).
  twoFingerScaledPixelDelta = (screenPointTwoFingersCenter - lastScreenPointTwoFingersCenter) * scaling;
  lastScreenPointOneFingerCenter = Fingers::LastScreenCenter(one);
  screenPointOneFingerCenter = Fingers::ScreenCenter(one);
  oneFingerScaledPixelDelta = (screenPointOneFingerCenter - lastScreenPointOneFingerCenter) * scaling;

  // The two-finger centre wins unless it is zero: with (0, 0) for two fingers and (300, 400) for
  // one, the result is (300, 400).
  screenPointAnyFingerCountCenter =
      IsZero(screenPointTwoFingersCenter) ? screenPointOneFingerCenter : screenPointTwoFingersCenter;
  lastScreenPointAnyFingerCountCenter =
      IsZero(lastScreenPointTwoFingersCenter) ? lastScreenPointOneFingerCenter : lastScreenPointTwoFingersCenter;
}

// A tap or release is visible only until this step, so IsTap and IsUp must be asked earlier in the
// frame.
void Inputs::LateUpdate() {
  isFingerTap = false;
  isFingerUp = false;
}

// Returns a factor to multiply by, with 1 meaning no change: a delta of 0.1 gives 0.9 and a delta
// of -0.1 gives 1.1. Over UI it stays at 1, so scrolling a panel does not zoom.
float Inputs::GetScroll() {
  if (IsOverUI()) return 1.0f;
  return 1.0f - Input::ScrollDelta();
}

bool Inputs::IsOverUI() {
  const engine::Ref<engine::ui::EventSystem> system = engine::ui::EventSystem::Current();
  // Without a current event system the pointer counts as off the UI.
  return system && system->IsPointerOverUI(engine::input::Finger::kMouseId);
}

bool Inputs::IsTranslating() { return TwoFingerFilter.FingerCount() == 2 || Input::ButtonHeld(2); }

bool Inputs::IsRotating(bool allowLeftButton) {
  // One-finger rotation yields to the middle button, which IsTranslating claims; the right button
  // rotates whatever allowLeftButton says.
  return (allowLeftButton && OneFingerFilter.FingerCount() == 1 && !Input::ButtonHeld(2)) || Input::ButtonHeld(1);
}

namespace {
// Neither the right nor the middle button is held or released this frame.
bool NoOtherButton() {
  // The release is tested as well because a button is no longer held on the frame it goes up, and
  // that frame must not pass as a tap.
  return !(Input::ButtonHeld(1) || Input::ButtonUp(1)) && !(Input::ButtonHeld(2) || Input::ButtonUp(2));
}
bool KeyDownOffUi(KeyCode key) { return Input::KeyDown(key) && !Inputs::IsOverUI(); }
}  // namespace

bool Inputs::IsTap() { return isFingerTap && NoOtherButton(); }
bool Inputs::IsUp() { return isFingerUp && NoOtherButton(); }
bool Inputs::ResetCamera() { return KeyDownOffUi(KeyCode::F); }
bool Inputs::ChangePlanMode() { return KeyDownOffUi(KeyCode::Space); }
bool Inputs::ToggleGizmo() { return KeyDownOffUi(KeyCode::G); }
bool Inputs::ToggleExteriorWalls() { return KeyDownOffUi(KeyCode::E); }
bool Inputs::ToggleRoof() { return KeyDownOffUi(KeyCode::R); }
// This shortcut and the next skip the UI test, so they also work with the pointer over a panel.
// Control may be held beforehand; the letter must go down in this frame.
bool Inputs::SavePressed() { return Input::KeyDown(KeyCode::S) && ControlKey(); }
bool Inputs::OpenSaveFolderPressed() { return Input::KeyDown(KeyCode::D) && ControlKey(); }
bool Inputs::ControlKey() { return Input::KeyHeld(KeyCode::LeftControl) || Input::KeyHeld(KeyCode::RightControl); }
bool Inputs::ReleaseDrag() { return Input::ButtonUp(0); }
bool Inputs::OptionPress() { return Input::ButtonDown(1); }
bool Inputs::EscapePressed() { return Input::KeyDown(KeyCode::Escape); }
// True for as long as the key is held, whereas EscapePressed reports only the frame of the press.
bool Inputs::AltPressed() { return Input::KeyHeld(KeyCode::LeftAlt); }

}  // namespace Camkit::Designer
