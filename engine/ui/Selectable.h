#pragma once
// Selectable: a UI element the pointer can press and the event system can select. It tracks
// whether the pointer is over it and holding it down.

#include "engine/core/TypeBuilder.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/IPointerDown.h"
#include "engine/ui/IPointerEnter.h"
#include "engine/ui/IPointerExit.h"
#include "engine/ui/IPointerUp.h"

namespace engine::ui {

class Selectable : public Behaviour, public IPointerDown, public IPointerUp, public IPointerEnter, public IPointerExit {
 public:
  bool interactable = true;

  // interactable, and every CanvasGroup above allows interaction (up to one that ignores the
  // groups above it).
  bool IsInteractable() const;
  bool IsPointerDown() const { return pointerDown_; }
  bool IsPointerInside() const { return pointerInside_; }
  // Makes this object the current event system's selection.
  void Select();

  void OnPointerDown(PointerEvent& event) override;
  void OnPointerUp(PointerEvent& event) override;
  void OnPointerEnter(PointerEvent& event) override;
  void OnPointerExit(PointerEvent& event) override;

  static void Describe(TypeBuilder<Selectable>& t);

 protected:
  void OnDisabled() override;

 private:
  bool pointerDown_ = false;
  bool pointerInside_ = false;
};

}  // namespace engine::ui
