/*
 * Registers the clear flags enum and the Camera component with its serialized fields. The aspect
 * override, custom projection and depth texture mode are not among them.
 */
#include "engine/camera/CameraTypes.h"

#include "engine/camera/Camera.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

void RegisterCameraTypes(TypeRegistry& registry) {
  registry.Enum<CameraClearFlags>("CameraClearFlags", {{"SolidColor", CameraClearFlags::SolidColor},
                                                       {"Depth", CameraClearFlags::Depth},
                                                       {"Nothing", CameraClearFlags::Nothing}});
  registry.Component<Camera>("Camera", [](TypeBuilder<Camera>& t) {
    t.Base<Behaviour>();
    t.Field("isMain", &Camera::isMain);
    t.Field("cullingMask", &Camera::cullingMask);
    t.Field("depth", &Camera::depth);
    t.Field("clearFlags", &Camera::clearFlags);
    t.Field("backgroundColor", &Camera::backgroundColor);
    // This and the four fields below bind straight to the members, bypassing the setters; values
    // unfit for a projection are stored as given and corrected in MakeProjection.
    t.Field("fieldOfView", &Camera::fieldOfView_);
    t.Field("nearClipPlane", &Camera::near_);
    t.Field("farClipPlane", &Camera::far_);
    t.Field("orthographic", &Camera::orthographic_);
    t.Field("orthographicSize", &Camera::orthographicSize_);
  });
}

}  // namespace engine
