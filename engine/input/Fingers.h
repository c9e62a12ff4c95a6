#pragma once
// The finger tracker of the running engine, and the gesture measures of a set of fingers.
// With p the positions now and q those of the last frame: c = mean p, c' = mean q; the spread
// s = mean |p - c|, s' = mean |q - c'|.

#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/input/Finger.h"
#include "engine/math/Vector2.h"

namespace engine::input {

struct Fingers {
  // Fingers down now (none without an engine).
  static const std::vector<Finger>& All();
  static Event<const Finger&>& Down();
  static Event<const Finger&>& Up();
  static Event<const Finger&>& Tap();
  static bool UseMouse();
  static void SetUseMouse(bool use);
  static void SetOverGuiTest(std::function<bool(const Vector2&)> test);

  // Pixels to scaled pixels: 200 / dpi (1 for a dpi that is not positive).
  static float ScalingFactor();

  // c and c'; zero for no fingers.
  static Vector2 ScreenCenter(const std::vector<Finger>& fingers);
  static Vector2 LastScreenCenter(const std::vector<Finger>& fingers);
  // c - c', in pixels and in scaled pixels.
  static Vector2 ScreenDelta(const std::vector<Finger>& fingers);
  static Vector2 ScaledDelta(const std::vector<Finger>& fingers);
  // s and s'.
  static float ScreenSpread(const std::vector<Finger>& fingers);
  static float LastScreenSpread(const std::vector<Finger>& fingers);
  // s / s' and s' / s; 1 below two fingers or when either spread is zero.
  static float PinchScale(const std::vector<Finger>& fingers);
  static float PinchRatio(const std::vector<Finger>& fingers);
  // Mean turn of each finger about the centre since the last frame, counter-clockwise positive,
  // each in [-180, 180); fingers on the centre are left out. 0 below two fingers.
  static float TwistDegrees(const std::vector<Finger>& fingers);
};

}  // namespace engine::input
