#pragma once
// Pairs an orthographic and a perspective touch camera on one camera object and blends between
// them. A touch camera whose object carries one is not standalone: it leaves writing the pose,
// its enabling and the camera requests to the switcher. The blending itself is not built yet.

#include "engine/scene/Behaviour.h"

namespace Camkit::Cameras {

class CameraModeSwitcher : public engine::Behaviour {};

}  // namespace Camkit::Cameras
