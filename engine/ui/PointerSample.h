#pragma once
// One pointer as the input layer saw it this frame: the seam between input and the UI event
// system. Touches use their finger id (>= 0) and the left button; with no touch the mouse
// reports as id -1, one sample per button it uses, the left one always (it carries hovering
// and the wheel).

#include "engine/math/Vector2.h"
#include "engine/ui/PointerButton.h"

namespace engine::ui {

struct PointerSample {
  int id = -1;
  PointerButton button = PointerButton::Left;
  Vector2 position;       // screen pixels, origin bottom-left
  bool pressed = false;   // went down this frame
  bool held = false;      // is down at the end of this frame
  bool released = false;  // went up this frame
  Vector2 scroll;         // wheel movement this frame
};

}  // namespace engine::ui
