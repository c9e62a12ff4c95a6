/*
 * Gives static access to the current engine's time. Getters read whichever TimeState is current,
 * or an idle default when there is none, and the float versions convert its microseconds to
 * seconds. Setters validate their argument first, then write through Writable, which refuses the
 * change without an engine. A new scale is parked as pending until the next BeginFrame, while new
 * fixed and maximum deltas are stored at once. Real time since startup bypasses the stored frame
 * values and asks the clock itself.
 */
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/NoEngine.h"
#include "engine/log/Debug.h"
#include "engine/tasks/DurationToMicros.h"
#include "engine/time/FrameClock.h"
#include "engine/time/TimeState.h"

namespace engine {

namespace {
// Without an engine the facade reads a state that never moves (all zero).
TimeState& State() {
  if (TimeState* s = TimeState::Current()) return *s;
  // Default-constructed, so without an engine Scale() reads 1 and FixedDelta() 0.02, while frame
  // count and clocks read 0.
  static TimeState idle;
  return idle;
}

// The running engine's time for a change; none (refused and logged) without one.
TimeState* Writable(std::string_view call) {
  TimeState* s = TimeState::Current();
  if (!s) RefuseWithoutEngine("time", call, "the setting is not changed");
  return s;
}

// Divides in double and narrows once at the end: a float has 24 significant bits, so converting
// first would already round microsecond counts above about 16.8 seconds.
float Seconds(std::int64_t micros) {
  return static_cast<float>(static_cast<double>(micros) / 1e6);
}
}  // namespace

float Time::Delta() {
  return Seconds(State().DeltaMicros());
}
float Time::UnscaledDelta() {
  return Seconds(State().UnscaledDeltaMicros());
}
float Time::FixedDelta() {
  return Seconds(State().FixedDeltaMicros());
}
float Time::Now() {
  return Seconds(State().NowMicros());
}
float Time::UnscaledNow() {
  return Seconds(State().UnscaledNowMicros());
}
float Time::FixedNow() {
  return Seconds(State().FixedNowMicros());
}
float Time::RealSinceStartup() {
  return Seconds(RealSinceStartupMicros());
}
float Time::Scale() {
  return State().Scale();
}
float Time::MaxDelta() {
  return Seconds(State().MaxDeltaMicros());
}
std::int64_t Time::FrameCount() {
  return State().FrameCount();
}

void Time::SetFixedDelta(float seconds) {
  const std::int64_t micros = DurationToMicros(seconds);
  // The negated comparison also rejects NaN; the second test rejects positive values that convert
  // to no microseconds at all.
  if (!(seconds > 0.0f) || micros <= 0) {
    Debug::LogError("Time::SetFixedDelta: " + std::to_string(seconds) + " is not a positive duration");
    return;
  }
  if (TimeState* s = Writable("Time::SetFixedDelta")) s->SetFixedDeltaMicros(micros);
}

void Time::SetMaxDelta(float seconds) {
  const std::int64_t micros = DurationToMicros(seconds);
  if (!(seconds > 0.0f) || micros <= 0) {
    Debug::LogError("Time::SetMaxDelta: " + std::to_string(seconds) + " is not a positive duration");
    return;
  }
  if (TimeState* s = Writable("Time::SetMaxDelta")) s->SetMaxDeltaMicros(micros);
}

void Time::SetScale(float scale) {
  // Tested before the clamp, because std::clamp compares with < and would hand NaN through to the
  // scaled delta.
  if (std::isnan(scale)) {
    Debug::LogError("Time::SetScale: NaN is not a time scale");
    return;
  }
  if (TimeState* s = Writable("Time::SetScale")) s->SetPendingScale(std::clamp(scale, 0.0f, 100.0f));
}

std::int64_t Time::DeltaMicros() {
  return State().DeltaMicros();
}
std::int64_t Time::UnscaledDeltaMicros() {
  return State().UnscaledDeltaMicros();
}
std::int64_t Time::FixedDeltaMicros() {
  return State().FixedDeltaMicros();
}
std::int64_t Time::NowMicros() {
  return State().NowMicros();
}
std::int64_t Time::UnscaledNowMicros() {
  return State().UnscaledNowMicros();
}
std::int64_t Time::FixedNowMicros() {
  return State().FixedNowMicros();
}

std::int64_t Time::RealSinceStartupMicros() {
  FrameClock* clock = State().Clock();
  return clock ? clock->RealMicros() : 0;
}

}  // namespace engine
