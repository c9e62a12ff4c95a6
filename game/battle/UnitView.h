#pragma once
// The behaviour on a unit's model that joins the model to the unit's logic: it holds the unit's
// agent, cell and target, builds the unit's state machine, turns the model's animation events
// into events for the current state, and routes a death to the battle world. Combat rules
// (targeting, reach, attacks) are its operations too.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/framework/FsmRef.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/tasks/RoutineHost.h"
#include "game/battle/IBattleLifeCycle.h"
#include "game/battle/RosterWatch.h"

class UnitComponent;

namespace EasyBattleSystem {

class BattleWorld;
class NavAgent;
class ParticleComponent;
class UnitAgent;

class UnitView : public engine::Behaviour, public IBattleLifeCycle {
 public:
  // The name of a unit's machine: "UnitViewState" + unique id.
  static std::string MachineName(int uniqueId);

  // The pooled model on the same scene object.
  engine::Ref<UnitComponent> ModelComponent() const { return modelComponent_; }
  void SetModelComponent(engine::Ref<UnitComponent> value) { modelComponent_ = std::move(value); }
  const std::shared_ptr<UnitAgent>& Agent() const { return agent_; }
  void SetAgent(std::shared_ptr<UnitAgent> value) {
    agent_ = std::move(value);
    NoteRosterChanged();
  }
  const std::shared_ptr<NavAgent>& Nav() const { return nav_; }
  void SetNav(std::shared_ptr<NavAgent> value) {
    nav_ = std::move(value);
    NoteRosterChanged();
  }
  // The unit acts and receives animation events (from StartBattle to EndBattle).
  bool Active() const { return active_; }
  void SetActive(bool value) { active_ = value; }
  // The chosen enemy, or null.
  const std::shared_ptr<UnitAgent>& TargetAgent() const { return targetAgent_; }
  void SetTargetAgent(std::shared_ptr<UnitAgent> value) { targetAgent_ = std::move(value); }

  // The world the unit belongs to.
  BattleWorld* battleWorld = nullptr;
  // The unit's state machine; unset before the first OnInit and after death.
  engine::fsm::FsmRef<UnitView> mFsm;

  // The unit dies: the current state changes to Dead.
  engine::Event<> onUnitDie;
  // The battle ended; true when the unit's camp won.
  engine::Event<bool> onBattleEnd;
  // An animation event of the model, for the current state.
  engine::Event<std::string> onAnimationFrameCall;
  // An audio event of the model.
  engine::Event<std::string> onAudioFrameCall;

  // Prepares the view for a freshly registered unit: model, reset trigger and callbacks, camp
  // material, body scale, agent, world, the four events emptied, a new NavAgent, inactive, idle;
  // then a new machine "UnitViewState{id}" started in Idle (an older one destroyed first).
  void OnInit(std::shared_ptr<UnitAgent> newAgent, BattleWorld* ownerWorld);

  // IBattleLifeCycle, in slot order after OnUpdate.
  void OnUpdate() override {}
  // Inactive; a living unit hears onBattleEnd(its camp won).
  void EndBattle(bool isWin) override;
  // Active.
  void StartBattle() override;
  void OnDestroy() override {}
  // Whether the unit wants to cast its skill now; false but for heroes.
  virtual bool RefreshRage();
  // While Active: onAnimationFrameCall(args).
  virtual void OnAnimationCallBack(std::string args);
  // While Active: onAudioFrameCall(args).
  virtual void OnAudioCallBack(std::string args);

  // Nothing for a Dead unit; else the world's coin judgement, onUnitDie, the world's death
  // handling.
  void SetUnitDie();
  void OnHpChange(int beforeHp);
  void OnRageChange();
  // A living unit: no target, the model's idle animation, status Idle.
  void ResetStateIdle();
  // No target, the cell freed (walk layer 1, (-1, -1)), idle animation, machine destroyed.
  void Clear();
  void SetPosition(engine::Vector3 position);
  void SetCampEffect(ParticleComponent& effect);

  // ---- Targeting and attacks (UnitViewTargeting.cpp).

  // Melee units by walking distance, the others by straight distance.
  std::shared_ptr<UnitAgent> GetTarget();
  // TargetAgent = GetTarget(); whether one was found.
  bool RefreshTarget();
  std::shared_ptr<UnitAgent> FindTargetByGirdDistance();  // [sic]
  std::shared_ptr<UnitAgent> FindTargetByRange();
  // The target can be hit from where the unit stands now.
  bool CheckTargetInAtkRange();
  // The target's cell is within reach of the unit's cell.
  bool CheckTargetGridInAtkRange();
  // One attack, on the hit frame.
  void AttackDamage();
  // The units one attack hits, the target first.
  std::vector<std::shared_ptr<UnitAgent>> CalculateAttackRadioByGrids();
  void DealDeductTargetsHealth();
  // Turns about the vertical axis to face `lookPos` taken at the unit's own height.
  void SetLookAt(engine::Vector3 lookPos);
  void SetTargetNull();
  // No target, or its unit is Dead.
  bool IsTargetNull() const;

  static void Describe(engine::TypeBuilder<UnitView>& t);

 private:
  engine::Ref<UnitComponent> modelComponent_;
  std::shared_ptr<UnitAgent> agent_;
  std::shared_ptr<NavAgent> nav_;
  bool active_ = false;
  std::shared_ptr<UnitAgent> targetAgent_;
};

}  // namespace EasyBattleSystem
