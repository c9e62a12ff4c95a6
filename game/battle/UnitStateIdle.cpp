#include "game/battle/UnitStateIdle.h"

#include "engine/math/Vector2.h"
#include "game/battle/EmType.h"
#include "game/battle/HexGridWatch.h"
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

namespace {

enum class Next { Stay, Skill, Attack, Run };

// What an idle unit does next; `runTo` is the first step when it runs. Only reads the grid, so
// that the grid is compared once for all the searches.
Next Choose(UnitView& player, engine::Vector2Int& runTo) {
  const HexGridReadScope reads;
  player.SetTargetAgent(player.GetTarget());
  const std::shared_ptr<UnitAgent>& target = player.TargetAgent();
  if (!target) return Next::Stay;
  if (player.RefreshRage()) return Next::Skill;
  if (player.CheckTargetInAtkRange()) return Next::Attack;
  if (player.CheckTargetGridInAtkRange()) return Next::Stay;
  const NavAgent* nav = player.Nav().get();
  if (!nav) return Next::Stay;
  const engine::Vector2Int targetCell = target->GridPos();
  const std::optional<HexPath>& path = nav->PathByGrid(targetCell);
  if (!path || path->empty() || !path->front()) return Next::Stay;
  runTo = path->front()->position;
  // A first step onto the target's own cell waits here (Run walks on into it).
  return runTo == targetCell ? Next::Stay : Next::Run;
}

}  // namespace

void UnitStateIdle::OnUpdate(UnitFsm& fsm, float /*elapseSeconds*/, float /*realElapseSeconds*/) {
  if (!Player->Active() || KindType() == static_cast<int>(EmType::Camp)) return;
  if (!Agent || Agent->IsDead()) return;
  engine::Vector2Int runTo;
  switch (Choose(*Player, runTo)) {
    case Next::Stay:
      return;
    case Next::Skill:
      ChangeState<UnitStateSkill>(fsm);
      return;
    case Next::Attack:
      ChangeState<UnitStateAttack>(fsm);
      return;
    case Next::Run:
      fsm.SetData(RunHexNodeKey, engine::Vector2(static_cast<float>(runTo.x), static_cast<float>(runTo.y)));
      ChangeState<UnitStateRun>(fsm);
      return;
  }
}

}  // namespace EasyBattleSystem
