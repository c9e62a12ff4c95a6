#pragma once
// A unit's action flag; nothing changes it from None.

enum class EmActionState : int { None = 0, Action = 1, TowardsTarget = 2 };

namespace EasyBattleSystem {
using ::EmActionState;
}  // namespace EasyBattleSystem
