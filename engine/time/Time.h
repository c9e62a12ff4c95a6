#pragma once
// Time facade: the current engine's time, in seconds (and microseconds).

#include <cstdint>

namespace engine {

struct Time {
  // Scaled frame delta; FixedDelta() inside the fixed phase.
  static float Delta();
  // The frame's real delta (capped by MaxDelta), also inside the fixed phase.
  static float UnscaledDelta();
  static float FixedDelta();
  // Seconds > 0; another value logs an error and changes nothing. Applies from the next
  // frame's fixed steps.
  static void SetFixedDelta(float seconds);
  // Scaled seconds since start; the fixed time inside the fixed phase.
  static float Now();
  static float UnscaledNow();
  static float FixedNow();
  // The frame clock, read now.
  static float RealSinceStartup();
  // The scale in use this frame.
  static float Scale();
  // Clamped to [0, 100]; takes effect at the next frame's Begin. NaN logs an error.
  static void SetScale(float scale);
  static float MaxDelta();
  static void SetMaxDelta(float seconds);
  static std::int64_t FrameCount();

  static std::int64_t DeltaMicros();
  static std::int64_t UnscaledDeltaMicros();
  static std::int64_t FixedDeltaMicros();
  static std::int64_t NowMicros();
  static std::int64_t UnscaledNowMicros();
  static std::int64_t FixedNowMicros();
  static std::int64_t RealSinceStartupMicros();
};

}  // namespace engine
