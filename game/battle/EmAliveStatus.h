#pragma once
// What a unit is doing; mirrors the current state of its state machine.

enum class EmAliveStatus : int {
  Idle = 0,
  Run = 1,
  RunCD = 2,
  Attack = 3,
  AttackCD = 4,
  Dead = 5,
  Victory = 6,
  Skill = 7
};

namespace EasyBattleSystem {
using ::EmAliveStatus;
}  // namespace EasyBattleSystem
