#pragma once
// A unit standing still: once the fight runs it chooses a target each frame and casts, attacks,
// waits (target's cell within reach) or starts walking towards it.

#include "game/battle/UnitStateBase.h"

namespace EasyBattleSystem {

class UnitStateIdle : public UnitStateBase {
 public:
  // Status Idle; the model's idle animation.
  void OnEnter(UnitFsm& fsm) override;
  void OnUpdate(UnitFsm& fsm, float elapseSeconds, float realElapseSeconds) override;
};

}  // namespace EasyBattleSystem
