/*
 * Scalar helpers for stepping, wrapping, easing and rounding floats. The angle functions work in
 * degrees and build on Repeat, and the integer roundings go through SaturatingToInt. Nothing is
 * stored between calls; SmoothDamp keeps its state in the caller's velocity.
 */
#include "engine/math/Math.h"

#include <algorithm>

namespace engine::math {

float MoveTowards(float current, float target, float maxDelta) {
  // Returning target itself ends the motion exactly, with no overshoot. A negative maxDelta moves
  // away from the target.
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

bool Approximately(float a, float b) {
  // The tolerance grows with the larger value, about 0.001 at 1000, and has a floor so that values
  // near zero can still match.
  const float tolerance = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
  return std::fabs(b - a) < tolerance;
}

float Repeat(float t, float length) {
  if (length == 0.0f) return 0.0f;
  // floor makes negative input wrap upwards: -30 with length 360 gives 330.
  float r = t - std::floor(t / length) * length;
  r = Clamp(r, 0.0f, length);
  // A tiny negative t rounds up to `length`; that is the same place as 0.
  if (r >= length) r = 0.0f;
  return r;
}

float PingPong(float t, float length) {
  if (length == 0.0f) return 0.0f;
  t = Repeat(t, length * 2.0f);
  // With length 3, t = 5 lies on the way back and gives 1.
  return length - std::fabs(t - length);
}

float DeltaAngle(float current, float target) {
  float delta = Repeat(target - current, 360.0f);
  // Takes the shorter way round: 350 to 10 gives 20, not -340. Exact opposites give +180.
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}

// The result is not wrapped: halfway from 350 to 10 is 360.
float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float MoveTowardsAngle(float current, float target, float maxDelta) {
  const float delta = DeltaAngle(current, target);
  if (-maxDelta < delta && delta < maxDelta) return target;
  // Aims at current + delta, not target, to keep to the shorter way: 350 towards 10 by 15 gives
  // 365.
  return MoveTowards(current, current + delta, maxDelta);
}

float SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  // Computes 3t² - 2t³, which is flat at both ends; 0.25 becomes 0.15625.
  t = -2.0f * t * t * t + 3.0f * t * t;
  return to * t + from * (1.0f - t);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
  // A zero, negative or NaN step changes neither the position nor the velocity.
  if (!(deltaTime > 0.0f)) return current;
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  // A cheap approximation of exp(-x) for a critically damped spring, which stays stable with long
  // steps.
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float originalTarget = target;
  const float maxChange = maxSpeed * smoothTime;
  // Limiting the distance is what limits the speed; the target is then moved to match, and the
  // real one is kept for the overshoot test.
  const float change = Clamp(current - target, -maxChange, maxChange);
  target = current - change;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // Never overshoot the target.
  if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
    output = originalTarget;
    velocity = (output - originalTarget) / deltaTime;
  }
  return output;
}

std::int32_t SaturatingToInt(double value) {
  // NaN and out-of-range values are handled first, because casting them to an integer is
  // undefined. The final cast drops the fraction.
  if (std::isnan(value)) return 0;
  if (value <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
    return std::numeric_limits<std::int32_t>::min();
  if (value >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
    return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(value);
}

std::int64_t SaturatingToInt64(double value) {
  if (std::isnan(value)) return 0;
  // 2^63 is exact as a double; anything at or above it does not fit.
  constexpr double kLimit = 9223372036854775808.0;
  if (value >= kLimit) return std::numeric_limits<std::int64_t>::max();
  if (value <= -kLimit) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(value);
}

std::int32_t FloorToInt(float f) { return SaturatingToInt(std::floor(static_cast<double>(f))); }
std::int32_t CeilToInt(float f) { return SaturatingToInt(std::ceil(static_cast<double>(f))); }

// In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
float Round(float f) { return std::nearbyint(f); }

std::int32_t RoundToInt(float f) { return SaturatingToInt(std::nearbyint(static_cast<double>(f))); }

bool IsPowerOfTwo(std::int32_t value) { return value > 0 && (value & (value - 1)) == 0; }

std::int32_t NextPowerOfTwo(std::int32_t value) {
  if (value <= 1) return 1;
  if (value > (1 << 30)) return 1 << 30;  // the largest power of two an int holds
  // Subtracting 1 first keeps exact powers unchanged. The shifts then fill every bit below the
  // highest: 5 becomes 4, then 7, and the final + 1 gives 8.
  std::uint32_t v = static_cast<std::uint32_t>(value) - 1u;
  v |= v >> 1;
  v |= v >> 2;
  v |= v >> 4;
  v |= v >> 8;
  v |= v >> 16;
  return static_cast<std::int32_t>(v + 1u);
}

}  // namespace engine::math
