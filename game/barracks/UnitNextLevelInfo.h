#pragma once
// The merge preview: the card icon and level of the unit a merge would make.

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/scene/Behaviour.h"
#include "engine/tasks/RoutineHost.h"  // completes Behaviour for derived constructors
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class UnitNextLevelInfo : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Image> unitImg;
  engine::Ref<engine::ui::Text> unitLvText;
  int baseID = 0;
  int lv = 0;

  void Init(int kind, int level) { Refresh(kind, level); }
  // The level text and the card icon of the unit key kind * 100 + level.
  void Refresh(int kind, int level);

  static void Describe(engine::TypeBuilder<UnitNextLevelInfo>& t);
};
