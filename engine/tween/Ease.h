#pragma once
// Ease curves of the tweens: each maps the play's progress t in [0, 1] to the eased progress.

#include <cstdint>

namespace engine::tween {

enum class Ease : std::uint8_t {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InExpo,
  OutExpo,
  InOutExpo,
  InBack,
  OutBack,
  InOutBack,
};

// The ease used when a tween sets none.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Eased progress of `t`; t is clamped to [0, 1], f(0) = 0 and f(1) = 1 exactly. The Back curves
// overshoot (1.70158) between the ends. An unknown enumerator eases linearly.
float EaseValue(Ease ease, float t);

}  // namespace engine::tween
