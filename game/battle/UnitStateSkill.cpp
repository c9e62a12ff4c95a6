/*
 * Runs one cast of a hero's skill. OnInit measures the clip, OnEnter starts CastSkill without
 * waiting for it, and the coroutine leaves the state once the clip length has passed. Meanwhile
 * OnAnimationCallBack applies the effect and may leave earlier if the target is gone, so both
 * check IsLeave before acting.
 */
#include "game/battle/UnitStateSkill.h"

#include "engine/log/Debug.h"
#include "engine/tasks/Awaitable.h"
#include "game/battle/EmType.h"
#include "game/battle/HeroViewHarald.h"
#include "game/battle/UnitAgent.h"
#include "game/battle/UnitComponent.h"
#include "game/battle/UnitStateAttack.h"
#include "game/battle/UnitStateIdle.h"
#include "game/battle/UnitView.h"

namespace EasyBattleSystem {

void UnitStateSkill::OnInit(UnitFsm& fsm) {
  UnitStateBase::OnInit(fsm);
  const UnitComponent* model = Player->ModelComponent().Get();
  cdTime = model ? model->GetAnimationClipTime("Skill1") : 0.f;
}

void UnitStateSkill::OnEnter(UnitFsm& fsm) {
  UnitStateBase::OnEnter(fsm);
  engine::Debug::Log(EnterLog);
  if (Agent) Agent->ChangeUnitStatus(EmAliveStatus::Skill);
  if (KindType() != static_cast<int>(EmType::Hero)) {
    engine::Debug::LogError(NotHeroLog);
    return;
  }
  Hero = dynamic_cast<HeroViewHarald*>(Player);
  CastSkill(cdTime).Forget();
}

engine::Task<> UnitStateSkill::CastSkill(float clip) {
  if (Agent) Agent->ResetRage();
  const std::shared_ptr<UnitAgent> target = Player->TargetAgent();
  // Without a target the unit's own position is used, which SetLookAt ignores, so the facing stays
  // as it is.
  targetUnitPosition = target ? target->Position() : Player->GetTransform().Position();
  Player->SetLookAt(targetUnitPosition);
  if (UnitComponent* model = Player->ModelComponent().Get()) model->PlayAnimation("Skill1", 1.f);
  co_await engine::Delay(clip, engine::TimeBase::Unscaled, engine::Timing::FixedUpdate, LifetimeToken());
  // The state may have been left or the battle ended during the wait; changing state now would
  // override whatever came after.
  if (IsLeave || !Player->Active()) co_return;
  if (!Player->IsTargetNull() && Player->CheckTargetInAtkRange())
    ChangeTo<UnitStateAttack>();
  else
    ChangeTo<UnitStateIdle>();
}

void UnitStateSkill::OnAnimationCallBack(std::string args) {
  if (IsLeave) return;
  if (Player->IsTargetNull()) {
    ChangeTo<UnitStateIdle>();
    return;
  }
  if (args == "Attack") {
    Player->AttackDamage();
  } else if (args == "Casting") {
    if (Hero) Hero->SkillDeduct();
  }
  // "Spell", "Backswing", "End" and any other text: nothing.
}

}  // namespace EasyBattleSystem
