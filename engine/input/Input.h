#pragma once
// Facade over the running engine's input, as read in this frame's input step. Without an
// engine nothing is down. Screen pixels, origin bottom-left, y up.

#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"

namespace engine {

struct Input {
  static int TouchCount();
  // Throws std::out_of_range for an index outside [0, TouchCount()).
  static Touch GetTouch(int index);
  static const std::vector<Touch>& Touches();

  // Buttons 0 left, 1 right, 2 middle; a touch down counts as button 0. Down and Up hold in the
  // frame of the change only.
  static bool ButtonDown(int button);
  static bool ButtonHeld(int button);
  static bool ButtonUp(int button);

  // The first touch while any is on the screen, else the mouse.
  static Vector2 PointerPosition();
  static Vector2 MousePosition();
  static bool MousePresent();
  // 0.1 per wheel notch this frame, away from the user > 0.
  static float ScrollDelta();

  static bool KeyDown(KeyCode key);
  static bool KeyHeld(KeyCode key);
  static bool KeyUp(KeyCode key);
};

}  // namespace engine
