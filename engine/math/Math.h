#pragma once
// Scalar helpers shared by the vector, quaternion and colour types. Angles are degrees.

#include <cmath>
#include <cstdint>
#include <limits>

namespace engine::math {

inline constexpr float Pi = 3.14159265358979323846f;
inline constexpr float Deg2Rad = Pi / 180.0f;
inline constexpr float Rad2Deg = 180.0f / Pi;
inline constexpr float Infinity = std::numeric_limits<float>::infinity();
inline constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();
// Smallest positive float (denormal).
inline constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

template <class T>
constexpr T Clamp(T value, T min, T max) {
  if (value < min) return min;
  if (value > max) return max;
  return value;
}

constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

// Where `value` lies between a and b, clamped to [0, 1]; 0 when a == b.
constexpr float InverseLerp(float a, float b, float value) {
  if (a == b) return 0.0f;
  return Clamp01((value - a) / (b - a));
}

float MoveTowards(float current, float target, float maxDelta);

// True when a and b differ by less than a millionth of the larger magnitude (or a tiny absolute
// amount near zero).
bool Approximately(float a, float b);

// t wrapped into [0, length); never returns length itself.
float Repeat(float t, float length);

// t bounced back and forth within [0, length].
float PingPong(float t, float length);

// Shortest signed difference from `current` to `target`, in (-180, 180].
float DeltaAngle(float current, float target);

// Interpolates along the shorter way round; t is clamped.
float LerpAngle(float a, float b, float t);

float MoveTowardsAngle(float current, float target, float maxDelta);

// Hermite ease between from and to; t is clamped.
float SmoothStep(float from, float to, float t);

// Critically damped approach of `target`. `velocity` is carried between calls. A non-positive
// deltaTime leaves everything unchanged.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = Infinity);

// 1 for values >= 0 (and +0/-0), -1 for negative values.
constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

// Float to int conversions that never overflow: NaN gives 0, values beyond the int range
// saturate to its ends.
std::int32_t SaturatingToInt(double value);
std::int64_t SaturatingToInt64(double value);

std::int32_t FloorToInt(float f);
std::int32_t CeilToInt(float f);
// Rounds half to even (2.5 -> 2, 3.5 -> 4).
float Round(float f);
std::int32_t RoundToInt(float f);

bool IsPowerOfTwo(std::int32_t value);
std::int32_t NextPowerOfTwo(std::int32_t value);

}  // namespace engine::math
