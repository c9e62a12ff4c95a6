/*
 * Runs the attack loop of a unit. OnUpdate counts the cool-down, and once both flags are true
 * OnAttackAnimationCDOver picks the next move: a skill, another attack or back to idle. DoAttack
 * clears both flags; the cool-down in OnUpdate and the clip wait in DoAttack each set one again.
 * Damage is dealt separately, when the clip's event reaches OnAnimationCallBack.
 */
#include "game/battle/UnitStateAttack.h"

#include "engine/tasks/Awaitable.h"
#include "game/battle/UnitAgent.h"
#include "game/battle/UnitComponent.h"
#include "game/battle/UnitStateIdle.h"
#include "game/battle/UnitStateSkill.h"
#include "game/battle/UnitView.h"

namespace EasyBattleSystem {

void UnitStateAttack::OnInit(UnitFsm& fsm) {
  UnitStateBase::OnInit(fsm);
  const UnitComponent* model = Player->ModelComponent().Get();
  animationClipDuration = model ? model->GetAnimationClipTime("Attack") : 0.f;
  const float cd = Agent && Agent->Data() ? Agent->Data()->AtkCDTime() : 0.f;
  // With AtkCDTime 0 and a clip of 0.8 s the cool-down is 0.8 s.
  attackCDTime = cd > 0.f ? cd : animationClipDuration;
}

void UnitStateAttack::OnEnter(UnitFsm& fsm) {
  UnitStateBase::OnEnter(fsm);
  if (Agent) Agent->ChangeUnitStatus(EmAliveStatus::Attack);
  IsAttackEnable = true;
  IsAttackAniamtionOver = true;
  attackCDTimer = 0.f;
}

void UnitStateAttack::OnUpdate(UnitFsm& /*fsm*/, float elapseSeconds, float /*realElapseSeconds*/) {
  if (!IsAttackEnable) {
    const float atkSpeed = Agent && Agent->Data() ? Agent->Data()->AtkSpeed() : 0.f;
    // AtkSpeed scales the count: at 2, a cool-down of 1 s is over after 0.5 s; at 0, or without
    // agent data, it does not advance.
    attackCDTimer += elapseSeconds * atkSpeed;
    if (attackCDTime <= attackCDTimer) {
      attackCDTimer = 0.f;
      IsAttackEnable = true;
    }
  } else if (IsAttackAniamtionOver) {
    OnAttackAnimationCDOver();
  }
}

void UnitStateAttack::OnLeave(UnitFsm& fsm, bool isShutdown) {
  UnitStateBase::OnLeave(fsm, isShutdown);
  IsAttackEnable = false;
  IsAttackAniamtionOver = false;
  attackCDTimer = 0.f;
}

void UnitStateAttack::OnAttackAnimationCDOver() {
  if (IsLeave) return;
  if (Player->IsTargetNull()) {
    ChangeTo<UnitStateIdle>();
    return;
  }
  // Rage is tested before range, so a ready skill wins over a normal attack.
  if (Player->RefreshRage()) {
    ChangeTo<UnitStateSkill>();
  } else if (Player->CheckTargetInAtkRange()) {
    DoAttack(animationClipDuration).Forget();
  } else {
    ChangeTo<UnitStateIdle>();
  }
}

engine::Task<> UnitStateAttack::DoAttack(float clip) {
  // Both flags must fall before the wait, or the next update would start a second attack during
  // this one.
  IsAttackEnable = false;
  IsAttackAniamtionOver = false;
  if (const std::shared_ptr<UnitAgent> target = Player->TargetAgent()) Player->SetLookAt(target->Position());
  if (UnitComponent* model = Player->ModelComponent().Get()) model->PlayAnimation("Attack", 1.f);
  co_await engine::Delay(clip, engine::TimeBase::Unscaled, engine::Timing::FixedUpdate, LifetimeToken());
  // A wait that outlived the state only marks the idle state, which the next enter resets.
  IsAttackAniamtionOver = true;
}

void UnitStateAttack::OnAnimationCallBack(std::string args) {
  // An event that arrives after the state was left deals no damage.
  if (!IsLeave && args == "Attack") Player->AttackDamage();
}

}  // namespace EasyBattleSystem
