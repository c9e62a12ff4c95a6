/*
 * Prepares a unit's view, opens and closes it for battle, and passes its events on to the state
 * machine and the battle world. OnInit comes first and can run again for the model's next unit;
 * StartBattle and EndBattle then switch active_, which gates the model's animation and audio
 * events. Death, health and rage changes go to the world, if there is one. Clear takes the view
 * down by releasing its cell and machine.
 */
#include "game/battle/UnitView.h"

#include "engine/framework/FsmComponent.h"
#include "engine/log/Debug.h"
#include "game/battle/BattleWorld.h"
#include "game/battle/EmType.h"
#include "game/battle/NavAgent.h"
#include "game/battle/UnitAgent.h"
#include "game/battle/UnitComponent.h"
#include "game/battle/UnitStateBase.h"
#include "game/battle/UnitStateIdle.h"
#include "game/hex/HexGridManager.h"
#include "game/shell/GameClient.h"

namespace EasyBattleSystem {

std::string UnitView::MachineName(int uniqueId) {
  return "UnitViewState" + std::to_string(uniqueId);
}

void UnitView::OnInit(std::shared_ptr<UnitAgent> newAgent, BattleWorld* ownerWorld) {
  modelComponent_ = GetComponent<UnitComponent>();
  const auto& basic = newAgent ? newAgent->BasicModel() : nullptr;
  // A missing agent or basic model counts as no hero and so gets the Reset trigger.
  const bool hero = basic && basic->Type == static_cast<int>(EmType::Hero);
  const std::string resetKey(EmAnimatorParametersName(hero ? EmAnimatorParameters::Idle : EmAnimatorParameters::Reset));
  if (UnitComponent* model = modelComponent_.Get()) {
    // Through the virtual slots, so that a subclass's overrides receive the events.
    model->Init(resetKey, AnimationAgent::Callback(this, &UnitView::OnAnimationCallBack),
                AnimationAgent::Callback(this, &UnitView::OnAudioCallBack));
    if (newAgent && newAgent->Data()) model->SetMaterials(newAgent->Data()->CampType());
    if (basic && model->transBody) model->transBody->SetLocalScale({basic->BodyX, basic->BodyY, basic->BodyZ});
  }
  SetAgent(std::move(newAgent));
  battleWorld = ownerWorld;
  // Listeners of the model's previous unit do not hear this one.
  onUnitDie.Clear();
  onBattleEnd.Clear();
  onAnimationFrameCall.Clear();
  onAudioFrameCall.Clear();
  targetAgent_ = nullptr;
  SetNav(std::make_shared<NavAgent>());
  active_ = false;
  // Needs the new agent in place, since it sets that agent's status and does nothing for a dead
  // one.
  ResetStateIdle();

  engine::FsmComponent* fsm = GameClient::Fsm().Get();
  if (!fsm) {
    engine::Debug::LogError("UnitView: GameClient has no state machine component; " + GetSceneObject().Name() +
                            " gets no machine");
    return;
  }
  if (mFsm) fsm->DestroyFsm(mFsm);
  // The machine comes last because its states read the model, agent and navigation agent through
  // this view.
  mFsm = fsm->CreateFsm<UnitView>(MachineName(agent_ ? agent_->AgentID() : 0), *this, UnitStateBase::CreateStates());
  if (mFsm) mFsm->Start<UnitStateIdle>();
}

void UnitView::StartBattle() {
  active_ = true;
}

void UnitView::EndBattle(bool isWin) {
  // Closed before the event goes out, so the model's animation events no longer reach the states
  // during the settlement.
  active_ = false;
  if (!agent_ || !agent_->Data() || agent_->IsDead()) return;
  const EmCampType winner = isWin ? EmCampType::Friend : EmCampType::Enemy;
  // isWin is seen from the Friend camp: with isWin false the winner is Enemy, so an Enemy unit
  // hears true and a Friend unit false.
  onBattleEnd.Invoke(agent_->Data()->CampType() == winner);
}

// With this default UnitStateRun skips its cast branch; a subclass has to override it to reach
// UnitStateSkill.
bool UnitView::RefreshRage() {
  return false;
}

void UnitView::OnAnimationCallBack(std::string args) {
  if (active_) onAnimationFrameCall.Invoke(std::move(args));
}

void UnitView::OnAudioCallBack(std::string args) {
  if (active_) onAudioFrameCall.Invoke(std::move(args));
}

void UnitView::SetUnitDie() {
  // Stops a repeated call for a unit already Dead from judging coins or reporting the death twice.
  if (!agent_ || agent_->IsDead()) return;
  if (battleWorld) battleWorld->JudgeCoinCreat(*this);
  onUnitDie.Invoke();
  if (battleWorld) battleWorld->OnUnitDead(*this);
}

void UnitView::OnHpChange(int beforeHp) {
  if (battleWorld) battleWorld->OnUnitHpChange(*this, beforeHp);
}

void UnitView::OnRageChange() {
  if (battleWorld) battleWorld->OnUnitRageChange(*this);
}

void UnitView::ResetStateIdle() {
  // A dead unit keeps its status and pose; going on would set it back to Idle.
  if (agent_ && agent_->IsDead()) return;
  targetAgent_ = nullptr;
  if (UnitComponent* model = modelComponent_.Get()) model->ResetIdleAnimation();
  if (agent_) agent_->ChangeUnitStatus(EmAliveStatus::Idle);
}

// Unlike ResetStateIdle this also runs for a dead unit, and it leaves the agent's status alone.
void UnitView::Clear() {
  targetAgent_ = nullptr;
  if (nav_) nav_->Dispose();
  if (UnitComponent* model = modelComponent_.Get()) model->ResetIdleAnimation();
  if (mFsm) {
    if (engine::FsmComponent* fsm = GameClient::Fsm().Get()) fsm->DestroyFsm(mFsm);
  }
  // Dropped even when the state machine component is already gone, so no old machine is left for
  // the next OnInit to destroy.
  mFsm = nullptr;
}

void UnitView::SetPosition(engine::Vector3 position) {
  GetTransform().SetPosition(position);
}

void UnitView::SetCampEffect(ParticleComponent& effect) {
  if (battleWorld) battleWorld->SetCampDead(effect);
}

void UnitView::Describe(engine::TypeBuilder<UnitView>& t) {
  t.Base<engine::Behaviour>();
}

}  // namespace EasyBattleSystem
