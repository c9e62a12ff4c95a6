#pragma once
// The lobby's level strip: the previous, current and next level numbers and the group of marks
// that fits the current level (first, ordinary, the one before last with the end tag, last).

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/tasks/RoutineHost.h"  // completes Behaviour for derived constructors
#include "engine/ui/Text.h"

class StageTitle : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Text> backlevel;
  engine::Ref<engine::ui::Text> nowlevel;
  engine::Ref<engine::ui::Text> nextlevel;
  // Its LocalizeParams gets "level" (with a blank before the number).
  engine::Ref<engine::ui::Text> chapterText;
  engine::Ref<engine::SceneObject> endTag;
  engine::Ref<engine::SceneObject> levelParent;
  engine::Ref<engine::SceneObject> firstLevelParent;
  engine::Ref<engine::SceneObject> lastLevelParent;

  // Shows the current level of the level module against the number of ConfLevels rows.
  void FlushLevelInfo();

  static void Describe(engine::TypeBuilder<StageTitle>& t);
};
