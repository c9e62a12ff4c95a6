#pragma once
// EventSystem: sends this frame's pointers to UI handlers and keeps the selected object.
// Per pointer (id and button) and frame, in this order:
// - hover (left button only): when the front-most hit changes, Exit to the nearest exit
//   handler of the old hit and Enter to the nearest enter handler of the new one (skipped when
//   the nearest handler stays the same object);
// - press: the nearest Selectable of the hit becomes the selection (else the selection stays);
//   PointerDown to the nearest down handler (that object takes the press; without one the
//   nearest click handler does); the nearest drag handler gets InitializePotentialDrag;
// - movement while pressed: beyond pixelDragThreshold from the press (or at once when a handler
//   cleared useDragThreshold) BeginDrag once, then Drag on each frame it moves. When the drag
//   goes to another object than the press, the press gets its PointerUp then and no click;
// - release: PointerUp to the press, Click when the release's click handler is the press
//   (also after a drag on it), EndDrag when dragging; a touch then leaves (Exit);
// - wheel (left button only): Scroll to the nearest scroll handler of the hit.
// A touch missing from a frame counts as released where it was last seen.

#include <map>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/PointerSample.h"
#include "engine/ui/RaycastResult.h"

namespace engine::ui {

class EventSystem : public Behaviour {
 public:
  int pixelDragThreshold = 10;

  // The engine's first enabled event system; unset when there is none.
  static Ref<EventSystem> Current();

  Ref<SceneObject> Selected() const { return selected_; }
  void SetSelected(Ref<SceneObject> object) { selected_ = std::move(object); }

  // UI elements under the screen point, front-most first.
  std::vector<RaycastResult> RaycastAll(const Vector2& screen) const;
  void RaycastAll(const PointerEvent& event, std::vector<RaycastResult>& results) const;
  // The pointer took part in this frame's dispatch and its raycast hit a UI element.
  bool IsPointerOverUI(int pointerId = -1) const;
  // The gesture data of a pointer seen this frame; null when none.
  const PointerEvent* PointerData(int pointerId, PointerButton button = PointerButton::Left) const;

  // One frame of dispatch (the engine calls it in frame step 6).
  void Process(const std::vector<PointerSample>& samples);

  static void Describe(TypeBuilder<EventSystem>& t);

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  struct PointerState {
    PointerEvent event;
    Ref<SceneObject> hovered;
    bool down = false;
    bool seen = false;
    bool overUi = false;
    bool started = false;
    bool ended = false;  // released this frame
    bool gone = false;   // left at the end of the last frame; dropped at the next
  };
  using Key = std::pair<int, int>;

  void ProcessSample(PointerState& state, const PointerSample& sample);
  void Hover(PointerState& state, const Ref<SceneObject>& hit);
  void Press(PointerState& state, const Ref<SceneObject>& hit);
  void Move(PointerState& state);
  void Release(PointerState& state, const Ref<SceneObject>& hit);
  void Leave(PointerState& state);

  std::map<Key, PointerState> pointers_;
  std::vector<RaycastResult> hits_;  // one sample's raycast, kept for its capacity
  Ref<SceneObject> selected_;
  bool processing_ = false;
  bool clearPending_ = false;
};

}  // namespace engine::ui
