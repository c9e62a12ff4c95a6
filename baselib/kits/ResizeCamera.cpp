/*
 * Sets the camera's orthographic size once, in Wake, from the screen aspect at that moment; a
 * later change of the screen is not followed here.
 */
#include "baselib/kits/ResizeCamera.h"

#include <algorithm>

#include "baselib/kits/ScreenKit.h"
#include "engine/camera/Camera.h"
#include "engine/log/Debug.h"
#include "engine/scene/SceneObject.h"

namespace Com::Qarn::AppBase {

float ResizeCamera::CalcOrthographicSize() const {
  // Size times aspect stays 5.4, so the visible half width is constant: aspect 0.5 gives 10.8 and
  // aspect 0.75 gives 7.2.
  const float size = 0.5625f / ScreenKit::GetAspectRatio() * 9.6f;
  return minSize > 0.0f ? std::max(size, minSize) : size;
}

void ResizeCamera::Wake() {
  engine::Ref<engine::Camera> camera = GetSceneObject().GetComponent<engine::Camera>();
  if (!camera) {
    engine::Debug::LogError("ResizeCamera: no camera on \"" + GetSceneObject().Name() + "\"");
    return;
  }
  camera->SetOrthographicSize(CalcOrthographicSize());
}

void ResizeCamera::Describe(engine::TypeBuilder<ResizeCamera>& t) {
  t.Base<engine::Behaviour>();
  t.Field("minSize", &ResizeCamera::minSize);
}

}  // namespace Com::Qarn::AppBase
