#pragma once
// Screen and canvas arithmetic for the 1080 x 1920 portrait design. Aspect = screen width /
// screen height in pixels.

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine::ui {
class ICanvasCamera;
class RectTransform;
}  // namespace engine::ui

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
  // The rectangle in canvas units, origin at the canvas centre: its world position as a viewport
  // point of the UI camera (null: an overlay canvas, world = screen pixels), placed on the canvas
  // size and moved by half its own size.
  static engine::Rect GetScreenRect(const engine::ui::ICanvasCamera* uiCamera, const engine::ui::RectTransform& rect);
};

}  // namespace Com::Qarn::AppBase
