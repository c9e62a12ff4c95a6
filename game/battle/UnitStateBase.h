#pragma once
// Base of a unit's states: keeps the machine, the owning view and its agent; while current it
// listens to the unit's death, animation events and battle end.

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

  // The states of a unit's machine, in order; the first is the one it starts in.
  static std::vector<std::unique_ptr<engine::fsm::FsmState<UnitView>>> CreateStates();

  UnitFsm* m_fsm = nullptr;
  UnitView* Player = nullptr;
  std::shared_ptr<UnitAgent> Agent;
  // True from leaving until the next entering.
  bool IsLeave = false;

  void OnInit(UnitFsm& fsm) override;
  void OnEnter(UnitFsm& fsm) override;
  void OnUpdate(UnitFsm& fsm, float elapseSeconds, float realElapseSeconds) override;
  void OnLeave(UnitFsm& fsm, bool isShutdown) override;
  virtual void OnUnitDie();
  virtual void OnAnimationCallBack(std::string args);
  virtual void OnBattleEnd(bool isPlayerWin);
};

}  // namespace EasyBattleSystem
