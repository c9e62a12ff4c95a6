#pragma once
// A finger the tracker follows from the frame it went down to the frame it lifted: a touch, or
// the mouse's left button (id -1) when the mouse stands in for a finger.

#include "engine/math/Vector2.h"

namespace engine::input {

struct Finger {
  static constexpr int kMouseId = -1;

  int id = 0;
  Vector2 position;       // screen pixels, this frame
  Vector2 lastPosition;   // last frame; equal to position in the frame it went down
  Vector2 startPosition;  // where it went down
  float age = 0.0f;       // unscaled seconds since it went down
  bool startedOverGui = false;

  Vector2 ScreenDelta() const { return position - lastPosition; }
};

}  // namespace engine::input
