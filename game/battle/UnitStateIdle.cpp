#include "game/battle/UnitStateIdle.h"

#include "engine/math/Vector2.h"
#include "game/battle/EmType.h"
#include "game/battle/NavAgent.h"
#include "game/battle/UnitAgent.h"
#include "game/battle/UnitComponent.h"
#include "game/battle/UnitStateAttack.h"
#include "game/battle/UnitStateRun.h"
#include "game/battle/UnitStateSkill.h"
#include "game/battle/UnitView.h"

namespace EasyBattleSystem {

void UnitStateIdle::OnEnter(UnitFsm& fsm) {
  UnitStateBase::OnEnter(fsm);
  if (Agent) Agent->ChangeUnitStatus(EmAliveStatus::Idle);
  if (UnitComponent* model = Player->ModelComponent().Get()) model->ResetIdleAnimation();
}

void UnitStateIdle::OnUpdate(UnitFsm& fsm, float /*elapseSeconds*/, float /*realElapseSeconds*/) {
  if (!Player->Active() || KindType() == static_cast<int>(EmType::Camp)) return;
  if (!Agent || Agent->IsDead()) return;
  Player->SetTargetAgent(Player->GetTarget());
  const std::shared_ptr<UnitAgent> target = Player->TargetAgent();
  if (!target) return;
  if (Player->RefreshRage()) {
    ChangeState<UnitStateSkill>(fsm);
    return;
  }
  if (Player->CheckTargetInAtkRange()) {
    ChangeState<UnitStateAttack>(fsm);
    return;
  }
  if (Player->CheckTargetGridInAtkRange()) return;
  const NavAgent* nav = Player->Nav().get();
  if (!nav) return;
  const engine::Vector2Int targetCell = target->GridPos();
  const std::optional<HexPath> path = nav->GetPathByGrid(targetCell);
  if (!path || path->empty() || !path->front()) return;
  const engine::Vector2Int next = path->front()->position;
  // A first step onto the target's own cell waits here (Run walks on into it).
  if (next == targetCell) return;
  fsm.SetData(RunHexNodeKey, engine::Vector2(static_cast<float>(next.x), static_cast<float>(next.y)));
  ChangeState<UnitStateRun>(fsm);
}

}  // namespace EasyBattleSystem
