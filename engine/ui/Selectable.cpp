/*
 * Decides whether an element accepts interaction by walking up its CanvasGroups, and keeps two
 * pointer flags that the enter, exit, press and release handlers set and OnDisabled clears.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"

namespace engine::ui {

bool Selectable::IsInteractable() const {
  if (!interactable || !IsAlive()) return false;
  for (Ref<Transform> t(&GetTransform()); t; t = t->Parent()) {
    bool stop = false;
    for (const Ref<CanvasGroup>& g : t->GetSceneObject().GetComponents<CanvasGroup>()) {
      if (!g->IsActiveAndEnabled()) continue;
      if (!g->interactable) return false;
      // The walk stops only after the other groups on this object are checked, so a blocking group
      // beside this one still wins.
      if (g->ignoreParentGroups) stop = true;
    }
    if (stop) break;
  }
  return true;
}

void Selectable::Select() {
  if (Ref<EventSystem> system = EventSystem::Current()) system->SetSelected(Ref<SceneObject>(&GetSceneObject()));
}

void Selectable::OnPointerDown(PointerEvent& event) {
  if (event.button == PointerButton::Left) pointerDown_ = true;
}

void Selectable::OnPointerUp(PointerEvent& event) {
  // Other buttons leave the flag alone, so releasing the right button does not end a left press.
  if (event.button == PointerButton::Left) pointerDown_ = false;
}

void Selectable::OnPointerEnter(PointerEvent&) {
  pointerInside_ = true;
}

void Selectable::OnPointerExit(PointerEvent&) {
  pointerInside_ = false;
}

void Selectable::OnDisabled() {
  pointerDown_ = false;
  pointerInside_ = false;
}

void Selectable::Describe(TypeBuilder<Selectable>& t) {
  t.Base<Behaviour>();
  t.Field("interactable", &Selectable::interactable);
}

}  // namespace engine::ui
