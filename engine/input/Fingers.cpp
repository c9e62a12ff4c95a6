/*
 * Gives static access to the current input system's fingers and computes pan, pinch and twist over
 * a given list of them. The forwarders resolve the tracker anew on each call, so handlers and
 * settings given while no input system exists stay with the idle tracker. The gesture functions
 * compare position with lastPosition, each around its own frame's centre, so a common drag does
 * not read as a pinch or twist. Lists too short for a gesture give its neutral value.
 */
#include "engine/input/Fingers.h"

#include <cmath>

#include "engine/input/InputSystem.h"
#include "engine/math/Math.h"
#include "engine/platform/Screen.h"

namespace engine::input {

namespace {
// Without an engine: a tracker that never sees a finger.
FingerTracker& Tracker() {
  if (InputSystem* input = InputSystem::Current()) return input->Fingers();
  static FingerTracker idle;
  return idle;
}

// Mean distance from the centre; the member pointer picks this frame's or last frame's positions.
// Two fingers 100 pixels apart have a spread of 50.
float Spread(const std::vector<Finger>& fingers, Vector2 Finger::*where, const Vector2& center) {
  if (fingers.empty()) return 0.0f;
  float sum = 0.0f;
  for (const Finger& f : fingers) sum += (f.*where - center).Magnitude();
  return sum / static_cast<float>(fingers.size());
}

Vector2 Center(const std::vector<Finger>& fingers, Vector2 Finger::*where) {
  if (fingers.empty()) return {};
  Vector2 sum;
  for (const Finger& f : fingers) sum += f.*where;
  return sum / static_cast<float>(fingers.size());
}

// Into [-180, 180).
float Wrap180(float degrees) {
  // fmod keeps the sign of its dividend, hence the added turn below: 190 gives 370, then 10, then
  // -170; -190 gives -10, then 350, then 170.
  float d = std::fmod(degrees + 180.0f, 360.0f);
  if (d < 0.0f) d += 360.0f;
  return d - 180.0f;
}
}  // namespace

const std::vector<Finger>& Fingers::All() {
  return Tracker().All();
}
Event<const Finger&>& Fingers::Down() {
  return Tracker().Down();
}
Event<const Finger&>& Fingers::Up() {
  return Tracker().Up();
}
Event<const Finger&>& Fingers::Tap() {
  return Tracker().Tap();
}
bool Fingers::UseMouse() {
  return Tracker().UseMouse();
}
void Fingers::SetUseMouse(bool use) {
  Tracker().SetUseMouse(use);
}
void Fingers::SetOverGuiTest(std::function<bool(const Vector2&)> test) {
  Tracker().SetOverGuiTest(std::move(test));
}

float Fingers::ScalingFactor() {
  const float dpi = platform::Screen::Dpi();
  // An unusable density leaves distances in plain pixels.
  if (!(dpi > 0.0f) || !std::isfinite(dpi)) return 1.0f;
  // At 400 dpi the factor is 0.5, so a 30-pixel move counts as 15.
  return 200.0f / dpi;
}

Vector2 Fingers::ScreenCenter(const std::vector<Finger>& fingers) {
  return Center(fingers, &Finger::position);
}
Vector2 Fingers::LastScreenCenter(const std::vector<Finger>& fingers) {
  return Center(fingers, &Finger::lastPosition);
}
Vector2 Fingers::ScreenDelta(const std::vector<Finger>& fingers) {
  return ScreenCenter(fingers) - LastScreenCenter(fingers);
}
Vector2 Fingers::ScaledDelta(const std::vector<Finger>& fingers) {
  return ScreenDelta(fingers) * ScalingFactor();
}

float Fingers::ScreenSpread(const std::vector<Finger>& fingers) {
  return Spread(fingers, &Finger::position, ScreenCenter(fingers));
}
float Fingers::LastScreenSpread(const std::vector<Finger>& fingers) {
  return Spread(fingers, &Finger::lastPosition, LastScreenCenter(fingers));
}

float Fingers::PinchScale(const std::vector<Finger>& fingers) {
  if (fingers.size() < 2) return 1.0f;
  const float now = ScreenSpread(fingers);
  const float before = LastScreenSpread(fingers);
  // All fingers on one point have no spread to compare; this avoids a division by zero and reads
  // as no pinch.
  if (now <= 0.0f || before <= 0.0f) return 1.0f;
  // Above 1 when the fingers move apart: a spread going from 50 to 100 gives 2.
  return now / before;
}

float Fingers::PinchRatio(const std::vector<Finger>& fingers) {
  if (fingers.size() < 2) return 1.0f;
  const float now = ScreenSpread(fingers);
  const float before = LastScreenSpread(fingers);
  if (now <= 0.0f || before <= 0.0f) return 1.0f;
  // The reciprocal of PinchScale: a spread going from 50 to 100 gives 0.5.
  return before / now;
}

float Fingers::TwistDegrees(const std::vector<Finger>& fingers) {
  if (fingers.size() < 2) return 0.0f;
  const Vector2 c = ScreenCenter(fingers);
  const Vector2 cLast = LastScreenCenter(fingers);
  // A finger on the centre, now or before, has no angle and is left out.
  float sum = 0.0f;
  int counted = 0;
  for (const Finger& f : fingers) {
    const Vector2 a = f.position - c;
    const Vector2 b = f.lastPosition - cLast;
    if (a.SqrMagnitude() <= 1e-10f || b.SqrMagnitude() <= 1e-10f) continue;
    const float turn = (std::atan2(a.y, a.x) - std::atan2(b.y, b.x)) * math::Rad2Deg;
    // atan2 jumps a full turn at the negative x axis: going from 179 to -179 degrees gives -358,
    // which wraps to the real turn of 2.
    sum += Wrap180(turn);
    ++counted;
  }
  return counted > 0 ? sum / static_cast<float>(counted) : 0.0f;
}

}  // namespace engine::input
