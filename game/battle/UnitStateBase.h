#pragma once
// Base of a unit's seven states: keeps the machine, the owning view and its agent; while current
// it listens to the unit's death (to Dead), animation events and battle end (to a settle state).

#include <memory>
#include <string>
#include <vector>

#include "engine/framework/Fsm.h"
#include "engine/framework/FsmState.h"

namespace EasyBattleSystem {

class UnitAgent;
class UnitView;

class UnitStateBase : public engine::fsm::FsmState<UnitView> {
 public:
  using UnitFsm = engine::fsm::Fsm<UnitView>;

  // The machine data holding the next cell to walk to (a Vector2: x column, y row).
  static constexpr const char* RunHexNodeKey = "UnitRunHexNode";

  // Idle, Run, Attack, Skill, Dead, SettleVictory, SettleFailed; the first is the start state.
  static std::vector<std::unique_ptr<engine::fsm::FsmState<UnitView>>> CreateStates();

  UnitFsm* m_fsm = nullptr;
  UnitView* Player = nullptr;
  std::shared_ptr<UnitAgent> Agent;
  // True from leaving until the next entering; guards continuations that resume later.
  bool IsLeave = false;

  void OnInit(UnitFsm& fsm) override;
  // Subscribes this state to the unit's death, animation events and battle end.
  void OnEnter(UnitFsm& fsm) override;
  void OnUpdate(UnitFsm& fsm, float elapseSeconds, float realElapseSeconds) override;
  // Drops the three subscriptions.
  void OnLeave(UnitFsm& fsm, bool isShutdown) override;
  // To Dead.
  virtual void OnUnitDie();
  virtual void OnAnimationCallBack(std::string args);
  // To SettleVictory when the unit's camp won, else SettleFailed.
  virtual void OnBattleEnd(bool isPlayerWin);

 protected:
  // Changes the machine's state while it is alive.
  template <class S>
  void ChangeTo() {
    if (m_fsm && !m_fsm->IsDestroyed()) ChangeState<S>(*m_fsm);
  }
  // The kind's Type (EmType value); -1 without kind.
  int KindType() const;
};

}  // namespace EasyBattleSystem
