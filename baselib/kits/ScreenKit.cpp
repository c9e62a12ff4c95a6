#include "baselib/kits/ScreenKit.h"

#include "engine/platform/Screen.h"

namespace Com::Qarn::AppBase {

namespace {
constexpr float kDesignAspect = 0.5625f;
}

engine::Vector2 ScreenKit::referenceResolution{1080.0f, 1920.0f};

float ScreenKit::GetAspectRatio() {
  return static_cast<float>(engine::platform::Screen::Width()) / static_cast<float>(engine::platform::Screen::Height());
}

ScreenKit::ScreenMatchType ScreenKit::CalcScreenMatchType() {
  return GetAspectRatio() > kDesignAspect ? ScreenMatchType::Height : ScreenMatchType::Width;
}

float ScreenKit::GetCanvasWidth() {
  if (GetAspectRatio() > kDesignAspect)
    return referenceResolution.y / static_cast<float>(engine::platform::Screen::Height()) *
           static_cast<float>(engine::platform::Screen::Width());
  return referenceResolution.x;
}

float ScreenKit::GetCanvasHeight() {
  if (GetAspectRatio() > kDesignAspect) return referenceResolution.y;
  return referenceResolution.x / static_cast<float>(engine::platform::Screen::Width()) *
         static_cast<float>(engine::platform::Screen::Height());
}

engine::Vector2 ScreenKit::GetCanvasSize() { return {GetCanvasWidth(), GetCanvasHeight()}; }

}  // namespace Com::Qarn::AppBase
