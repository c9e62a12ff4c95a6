#pragma once

#include "fixedpoint/FixedPoint64.h"

namespace Drayfen::Math::FixedPoint {

struct FixedPointMatrix;

// Static math over FixedPoint64: forwards to its square root, trigonometry and rounding, plus
// selection and scalar interpolation. Sums, differences and products wrap.
class FixedPointMath {
 public:
  using F = FixedPoint64;

  static const FixedPoint64 Pi;
  static const FixedPoint64 PiOver2;
  static const FixedPoint64 Epsilon;
  static const FixedPoint64 Deg2Rad;
  static const FixedPoint64 Rad2Deg;

  FixedPointMath() = default;

  static F Sqrt(F number) { return F::Sqrt(number); }
  static F Sin(F value) { return F::Sin(value); }
  static F Cos(F value) { return F::Cos(value); }
  static F Tan(F value) { return F::Tan(value); }
  static F Asin(F value) { return F::Asin(value); }
  static F Acos(F value) { return F::Acos(value); }
  static F Atan(F value) { return F::Atan(value); }
  static F Atan2(F y, F x) { return F::Atan2(y, x); }

  static constexpr F Floor(F value) { return F::Floor(value); }
  static constexpr F Round(F value) { return F::Round(value); }
  static constexpr F Abs(F value) { return F::Abs(value); }
  static constexpr int Sign(F value) { return F::Sign(value); }
  // Rounds up, as FixedPoint64::Ceiling does.
  static constexpr F Ceiling(F value) { return F::Ceiling(value); }

  static constexpr F Max(F val1, F val2) { return val1 > val2 ? val1 : val2; }
  static constexpr F Min(F val1, F val2) { return val1 < val2 ? val1 : val2; }
  static constexpr F Max(F val1, F val2, F val3) { return Max(Max(val1, val2), val3); }
  // The upper bound is tested first, then the lower: min wins when min > max.
  static constexpr F Clamp(F value, F min, F max) {
    F result = value > max ? max : value;
    return result < min ? min : result;
  }
  static constexpr F Distance(F value1, F value2) { return Abs(value1 - value2); }

  // Not clamped.
  static constexpr F Lerp(F value1, F value2, F amount) {
    return value1 + (value2 - value1) * amount;
  }
  // Not clamped; value1 == value2 gives the division's -1.
  static constexpr F InverseLerp(F value1, F value2, F amount) {
    return (amount - value1) / (value2 - value1);
  }
  static constexpr F Barycentric(F value1, F value2, F value3, F amount1, F amount2) {
    return value1 + (value2 - value1) * amount1 + (value3 - value1) * amount2;
  }

  static constexpr F CatmullRom(F value1, F value2, F value3, F value4, F amount) {
    const F s2 = amount * amount;
    const F s3 = s2 * amount;
    const F a = Times(value2, 2);
    const F b = (value3 - value1) * amount;
    const F c = (Times(value1, 2) - Times(value2, 5) + Times(value3, 4) - value4) * s2;
    const F d = (Times(value2, 3) - value1 - Times(value3, 3) + value4) * s3;
    // Half of the sum, rounded toward minus infinity.
    return F::FromRaw((a + b + c + d)._raw >> 1);
  }

  static constexpr F Hermite(F value1, F tangent1, F value2, F tangent2, F amount) {
    if (amount == F::Zero) return value1;
    if (amount == F::One) return value2;
    const F s2 = amount * amount;
    const F s3 = amount * s2;
    return (Times(value1, 2) - Times(value2, 2) + tangent2 + tangent1) * s3 +
           (Times(value2, 3) - Times(value1, 3) - Times(tangent1, 2) - tangent2) * s2 +
           tangent1 * amount + value1;
  }

  // Each entry of `matrix` replaced by its Abs, written into `result` (see FixedPointMatrix.h).
  static void Absolute(const FixedPointMatrix& matrix, FixedPointMatrix& result);

  static constexpr F SmoothStep(F value1, F value2, F amount) {
    return Hermite(value1, F::Zero, value2, F::Zero, Clamp(amount, F::Zero, F::One));
  }

 private:
  // An integer factor times a raw value, exact modulo 2^64.
  static constexpr F Times(F value, std::uint64_t k) {
    return F::FromRaw(static_cast<std::int64_t>(static_cast<std::uint64_t>(value._raw) * k));
  }
};

inline constexpr FixedPoint64 FixedPointMath::Pi = FixedPoint64::Pi;
inline constexpr FixedPoint64 FixedPointMath::PiOver2 = FixedPoint64::PiOver2;
inline constexpr FixedPoint64 FixedPointMath::Epsilon = FixedPoint64::Epsilon;
inline constexpr FixedPoint64 FixedPointMath::Deg2Rad = FixedPoint64::Deg2Rad;
inline constexpr FixedPoint64 FixedPointMath::Rad2Deg = FixedPoint64::Rad2Deg;

}  // namespace Drayfen::Math::FixedPoint
