#pragma once
// One finger on the screen this frame, in screen pixels (origin bottom-left, y up).

#include "engine/input/TouchPhase.h"
#include "engine/math/Vector2.h"

namespace engine {

struct Touch {
  int id = 0;  // stays the same while the finger is down
  Vector2 position;
  Vector2 delta;  // motion since the last frame; zero in the frame it began
  TouchPhase phase = TouchPhase::Began;

  // Still on the screen (not lifted or cancelled this frame).
  constexpr bool IsDown() const { return phase != TouchPhase::Ended && phase != TouchPhase::Canceled; }
};

}  // namespace engine
