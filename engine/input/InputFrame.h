#pragma once
// What an input source reports at one poll: the touches and the mouse and keys as they are now.

#include <array>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"

namespace engine::input {

struct InputFrame {
  // Touches on the screen, each with its id, position and phase. Deltas, and Moved against
  // Stationary, are worked out by the input system from the last poll.
  std::vector<Touch> touches;
  bool mousePresent = true;
  Vector2 mousePosition;
  std::array<bool, 3> mouseButtons{};  // held: left, right, middle
  float scrollNotches = 0.0f;          // wheel notches turned since the last poll, away > 0
  std::vector<KeyCode> keysHeld;
};

}  // namespace engine::input
