#pragma once
// Button: raises onClick when clicked with the left button while active and interactable.

#include "engine/core/SerializedEvent.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/IPointerClick.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Button : public Selectable, public IPointerClick {
 public:
  SerializedEvent<> onClick;

  void OnPointerClick(PointerEvent& event) override;
  // Raises onClick when active and interactable.
  void Press();

  static void Describe(TypeBuilder<Button>& t);
};

}  // namespace engine::ui
