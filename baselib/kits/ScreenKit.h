#pragma once
// Screen and canvas arithmetic for the 1080 x 1920 portrait design. Aspect = screen width /
// screen height in pixels.

#include "engine/math/Vector2.h"

namespace Com::Qarn::AppBase {

class ScreenKit {
 public:
  // The side the canvas scaler matches.
  enum class ScreenMatchType { Width = 0, Height = 1 };

  static engine::Vector2 referenceResolution;

  static float GetAspectRatio();
  // Height when the screen is wider than the design (aspect > 0.5625), else Width.
  static ScreenMatchType CalcScreenMatchType();
  static float GetCanvasWidth();
  static float GetCanvasHeight();
  static engine::Vector2 GetCanvasSize();
};

}  // namespace Com::Qarn::AppBase
