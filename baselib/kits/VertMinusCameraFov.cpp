/*
 * Converts a vertical camera angle authored for the design screen into one for the current screen,
 * by way of the horizontal angle both share. Start applies the result to the camera, and nothing
 * here recomputes it when the aspect ratio changes later.
 */
#include "baselib/kits/VertMinusCameraFov.h"

#include <cmath>

#include "baselib/kits/ScreenKit.h"
#include "engine/camera/Camera.h"
#include "engine/log/Debug.h"
#include "engine/math/Math.h"
#include "engine/scene/SceneObject.h"

namespace Com::Qarn::AppBase {

float VertMinusCameraFov::designTimeWidth() { return ScreenKit::GetAspectRatio() > 0.5625f ? 1440.0f : 1080.0f; }

float VertMinusCameraFov::AdjustFieldOfView(float verticalFieldOfView) {
  // Width over height scales the tangent of the half angle, not the angle itself; hf stays in
  // radians for adjustFieldOfView.
  const float hf =
      2.0f * std::atan(std::tan(verticalFieldOfView * engine::math::Deg2Rad / 2.0f) * designTimeWidth() / designTimeHeight());
  return adjustFieldOfView(hf);
}

float VertMinusCameraFov::adjustFieldOfView(float horizontalFieldOfView) {
  // For 60 degrees at aspect 0.5, tan 30 * 0.5625 / 0.5 is about 0.65, which gives about 66
  // degrees.
  return 2.0f * std::atan(std::tan(horizontalFieldOfView / 2.0f) / ScreenKit::GetAspectRatio()) * engine::math::Rad2Deg;
}

void VertMinusCameraFov::Start() {
  engine::Ref<engine::Camera> camera = GetSceneObject().GetComponent<engine::Camera>();
  if (!camera) {
    engine::Debug::LogError("VertMinusCameraFov: no camera on \"" + GetSceneObject().Name() + "\"");
    return;
  }
  camera->SetFieldOfView(AdjustFieldOfView(designTimeVerticalFieldOfView));
}

void VertMinusCameraFov::Describe(engine::TypeBuilder<VertMinusCameraFov>& t) {
  t.Base<engine::Behaviour>();
  t.Field("designTimeVerticalFieldOfView", &VertMinusCameraFov::designTimeVerticalFieldOfView);
}

}  // namespace Com::Qarn::AppBase
