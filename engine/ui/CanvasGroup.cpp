/*
 * Describes the group's settings under their field names, on top of what Behaviour describes, so
 * both names must stay in step.
 */
#include "engine/ui/CanvasGroup.h"

namespace engine::ui {

void CanvasGroup::Describe(TypeBuilder<CanvasGroup>& t) {
  t.Base<Behaviour>();
  t.Field("alpha", &CanvasGroup::alpha);
  t.Field("interactable", &CanvasGroup::interactable);
  t.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
  t.Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

}  // namespace engine::ui
