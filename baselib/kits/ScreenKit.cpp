/*
 * Derives the canvas size from the screen's pixel size and places UI rectangles on that canvas.
 * One side of the canvas keeps its reference length, and the other is scaled by the screen's
 * proportions. Values are computed anew on each call, so they follow changes of the screen or of
 * referenceResolution.
 */
#include "baselib/kits/ScreenKit.h"

#include "engine/platform/Screen.h"
#include "engine/ui/CameraView.h"
#include "engine/ui/ICanvasCamera.h"
#include "engine/ui/RectMath.h"
#include "engine/ui/RectTransform.h"

namespace Com::Qarn::AppBase {

namespace {
constexpr float kDesignAspect = 0.5625f;
}

engine::Vector2 ScreenKit::referenceResolution{1080.0f, 1920.0f};

float ScreenKit::GetAspectRatio() {
  return static_cast<float>(engine::platform::Screen::Width()) / static_cast<float>(engine::platform::Screen::Height());
}

ScreenKit::ScreenMatchType ScreenKit::CalcScreenMatchType() {
  // An aspect exactly equal to the design falls to Width, and the two canvas side getters use the
  // same comparison, so the three must change together.
  return GetAspectRatio() > kDesignAspect ? ScreenMatchType::Height : ScreenMatchType::Width;
}

float ScreenKit::GetCanvasWidth() {
  // On a 1536 x 2048 screen the aspect is 0.75, so the height is held and the width becomes 1920 /
  // 2048 * 1536 = 1440.
  if (GetAspectRatio() > kDesignAspect)
    return referenceResolution.y / static_cast<float>(engine::platform::Screen::Height()) *
           static_cast<float>(engine::platform::Screen::Width());
  return referenceResolution.x;
}

float ScreenKit::GetCanvasHeight() {
  if (GetAspectRatio() > kDesignAspect) return referenceResolution.y;
  // On a 1080 x 2400 screen the width is held and the height becomes 2400.
  return referenceResolution.x / static_cast<float>(engine::platform::Screen::Width()) *
         static_cast<float>(engine::platform::Screen::Height());
}

engine::Vector2 ScreenKit::GetCanvasSize() { return {GetCanvasWidth(), GetCanvasHeight()}; }

engine::Rect ScreenKit::GetScreenRect(const engine::ui::ICanvasCamera* uiCamera, const engine::ui::RectTransform& rect) {
  const engine::Vector3 screen = engine::ui::RectMath::WorldToScreen(uiCamera, rect.Position());
  // The divisor must belong to the same view as the screen point: the camera's own pixel size, or
  // the full screen without a camera.
  const engine::Vector2 pixels =
      uiCamera ? uiCamera->CanvasView().pixelSize
               : engine::Vector2(static_cast<float>(engine::platform::Screen::Width()),
                                 static_cast<float>(engine::platform::Screen::Height()));
  const engine::Vector2 viewport{screen.x / pixels.x, screen.y / pixels.y};
  const engine::Vector2 canvas = GetCanvasSize();
  const engine::Rect local = rect.GetRect();
  const float w = local.width;
  const float h = local.height;
  // Subtracting 0.5 moves the origin from the viewport's corner to its centre. A 200 x 100 element
  // at viewport (0.5, 0.5) gives x -100 and y -50.
  return {canvas.x * (viewport.x - 0.5f) - w / 2.0f, canvas.y * (viewport.y - 0.5f) - h / 2.0f, w, h};
}

}  // namespace Com::Qarn::AppBase
