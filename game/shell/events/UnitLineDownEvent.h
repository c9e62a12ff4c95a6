#pragma once
// A unit on the board was tapped to be taken off.

namespace EasyBattleSystem {
class UnitView;
}  // namespace EasyBattleSystem

class UnitLineDownEvent {
 public:
  explicit UnitLineDownEvent(EasyBattleSystem::UnitView* unitViewValue) : unitView(unitViewValue) {}

  EasyBattleSystem::UnitView* unitView = nullptr;
};
