#pragma once
// What UI maths needs of a camera: its view and projection matrices and its pixel size.
// View space looks down -z (view = diag(1, 1, -1, 1) * inverse(T * R)); clip z in [-1, 1].

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"

namespace engine::ui {

struct CameraView {
  Matrix4x4 worldToCamera = Matrix4x4::Identity();
  Matrix4x4 projection = Matrix4x4::Identity();
  Vector2 pixelSize{1080.0f, 1920.0f};
  friend bool operator==(const CameraView&, const CameraView&) = default;
};

}  // namespace engine::ui
