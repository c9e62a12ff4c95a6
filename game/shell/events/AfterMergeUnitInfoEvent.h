#pragma once
// Merge preview while dragging; `unitView` is null when there is none.

namespace EasyBattleSystem {
class UnitView;
}  // namespace EasyBattleSystem

class AfterMergeUnitInfoEvent {
 public:
  explicit AfterMergeUnitInfoEvent(EasyBattleSystem::UnitView* unitViewValue) : unitView(unitViewValue) {}

  EasyBattleSystem::UnitView* unitView = nullptr;
};
