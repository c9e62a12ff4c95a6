#pragma once
// A unit attacking: each attack plays the "Attack" clip (its event "Attack" is the hit frame);
// the next one starts once both the cool-down (counted in frame time x AtkSpeed) and the clip
// length (real time) have passed.

#include "engine/tasks/Task.h"
#include "game/battle/UnitStateBase.h"

namespace EasyBattleSystem {

class UnitStateAttack : public UnitStateBase {
 public:
  // Seconds of cool-down counted.
  float attackCDTimer = 0.f;
  // The cool-down is over.
  bool IsAttackEnable = false;
  // The attack clip has run its length.
  bool IsAttackAniamtionOver = false;  // [sic]
  // Length of the model's "Attack" clip.
  float animationClipDuration = 0.f;
  // AtkCDTime when above 0, else the clip length.
  float attackCDTime = 0.f;

  // Clip length and cool-down, read once.
  void OnInit(UnitFsm& fsm) override;
  // Status Attack; the first attack starts on the first frame.
  void OnEnter(UnitFsm& fsm) override;
  void OnUpdate(UnitFsm& fsm, float elapseSeconds, float realElapseSeconds) override;
  void OnLeave(UnitFsm& fsm, bool isShutdown) override;
  // The hit frame: "Attack".
  void OnAnimationCallBack(std::string args) override;

  // Cast, attack again or stand, once cool-down and clip are over.
  void OnAttackAnimationCDOver();
  // Faces the target, plays "Attack" and waits the clip length of real time.
  engine::Task<> DoAttack(float clip);
};

}  // namespace EasyBattleSystem
