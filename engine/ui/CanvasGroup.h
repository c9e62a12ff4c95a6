#pragma once
// CanvasGroup: alpha, interactivity and raycast blocking for a whole subtree. A group that does
// not block raycasts hides its subtree from pointer raycasts; ignoreParentGroups stops the
// groups above from counting.

#include "engine/core/TypeBuilder.h"
#include "engine/scene/Behaviour.h"

namespace engine::ui {

class CanvasGroup : public Behaviour {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  static void Describe(TypeBuilder<CanvasGroup>& t);
};

}  // namespace engine::ui
