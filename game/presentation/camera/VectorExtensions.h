#pragma once
// Small vector helpers of the camera code.

#include "engine/math/Vector3.h"

struct VectorExtensions {
  // v with its y replaced.
  static constexpr engine::Vector3 SetY(engine::Vector3 v, float y) {
    v.y = y;
    return v;
  }
};
