/*
 * Computes eased progress for the tweens. EaseValue settles NaN and both ends itself and passes
 * only t strictly between 0 and 1 to Curve, which works in double and picks the formula by
 * enumerator.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace engine::tween {

namespace {

constexpr double kBack = 1.70158;
constexpr double kBackInOut = kBack * 1.525;

double Curve(Ease ease, double t) {
  constexpr double pi = std::numbers::pi;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1.0 - std::cos(t * pi / 2.0);
    case Ease::OutSine: return std::sin(t * pi / 2.0);
    case Ease::InOutSine: return -(std::cos(pi * t) - 1.0) / 2.0;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1.0 - (1.0 - t) * (1.0 - t);
    case Ease::InOutQuad: {
      if (t < 0.5) return 2.0 * t * t;
      // The second half mirrors the first: u falls from 1 at t = 0.5 to 0 at t = 1. At t = 0.75, u
      // is 0.5 and the result 0.875.
      const double u = -2.0 * t + 2.0;
      return 1.0 - u * u / 2.0;
    }
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: {
      const double u = 1.0 - t;
      return 1.0 - u * u * u;
    }
    case Ease::InOutCubic: {
      if (t < 0.5) return 4.0 * t * t * t;
      const double u = -2.0 * t + 2.0;
      return 1.0 - u * u * u / 2.0;
    }
    // Near t = 0 this tends to 2^-10, about 0.001, rather than 0, so the exact start depends on
    // EaseValue's early return.
    case Ease::InExpo: return std::exp2(10.0 * t - 10.0);
    case Ease::OutExpo: return 1.0 - std::exp2(-10.0 * t);
    case Ease::InOutExpo:
      return t < 0.5 ? std::exp2(20.0 * t - 10.0) / 2.0 : (2.0 - std::exp2(-20.0 * t + 10.0)) / 2.0;
    case Ease::InBack: return (kBack + 1.0) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
      const double u = t - 1.0;
      return 1.0 + (kBack + 1.0) * u * u * u + kBack * u * u;
    }
    case Ease::InOutBack: {
      if (t < 0.5) {
        const double u = 2.0 * t;
        return u * u * ((kBackInOut + 1.0) * u - kBackInOut) / 2.0;
      }
      const double u = 2.0 * t - 2.0;
      return (u * u * ((kBackInOut + 1.0) * u + kBackInOut) + 2.0) / 2.0;
    }
  }
  // Reached only by a value outside the enumerators.
  return t;
}

}  // namespace

float EaseValue(Ease ease, float t) {
  // NaN and t <= 0 give the start; the ends are exact whatever the curve's rounding.
  if (!(t > 0.0f)) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  return static_cast<float>(Curve(ease, static_cast<double>(t)));
}

}  // namespace engine::tween
