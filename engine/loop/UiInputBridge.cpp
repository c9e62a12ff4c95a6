/*
 * Turns this frame's touches or mouse state into pointer samples for the UI, and answers whether a
 * screen point hits it. Both functions read the current input or event system and keep no state.
 */
#include "engine/loop/UiInputBridge.h"

#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

namespace engine {

void CollectPointerSamples(std::vector<ui::PointerSample>& out) {
  // Touches win: while there are any, the mouse is not sampled at all.
  if (Input::TouchCount() > 0) {
    for (const Touch& t : Input::Touches()) {
      ui::PointerSample s;
      s.id = t.id;
      s.button = ui::PointerButton::Left;
      s.position = t.position;
      s.pressed = t.phase == TouchPhase::Began;
      s.held = t.IsDown();
      s.released = !t.IsDown();
      out.push_back(s);
    }
    return;
  }
  if (!Input::MousePresent()) return;
  static constexpr ui::PointerButton kButtons[] = {ui::PointerButton::Left, ui::PointerButton::Right,
                                                   ui::PointerButton::Middle};
  // b is both the Input button number and the index into kButtons, so the two orders must agree.
  for (int b = 0; b < 3; ++b) {
    const bool down = Input::ButtonDown(b), held = Input::ButtonHeld(b), up = Input::ButtonUp(b);
    if (b > 0 && !down && !held && !up) continue;
    ui::PointerSample s;
    s.id = -1;
    s.button = kButtons[b];
    s.position = Input::MousePosition();
    s.pressed = down;
    s.held = held;
    s.released = up;
    if (b == 0) s.scroll = Vector2(0.0f, Input::ScrollDelta());
    out.push_back(s);
  }
}

bool IsScreenPointOverUi(const Vector2& screen) {
  const auto events = ui::EventSystem::Current();
  // Without a current event system nothing counts as over the UI.
  return events && !events->RaycastAll(screen).empty();
}

}  // namespace engine
