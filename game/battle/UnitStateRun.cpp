/*
 * Walks a unit towards its target one cell at a time. OnEnter reads the first cell from the
 * machine's data and hands it to RefreshPath, which claims it and raises IsJumpingGrid. While that
 * flag is up, OnUpdate moves the view; on arrival it lowers the flag and calls MoveOneGirdOver,
 * which either feeds the next cell to RefreshPath or changes state. Because a cell is claimed
 * before the walk, the unit's logical cell runs ahead of its model during a step.
 */
#include "game/battle/UnitStateRun.h"

#include <cmath>
#include <optional>

#include "engine/log/Debug.h"
#include "engine/math/Vector2.h"
#include "engine/time/Time.h"
#include "game/battle/NavAgent.h"
#include "game/battle/UnitAgent.h"
#include "game/battle/UnitComponent.h"
#include "game/battle/UnitStateAttack.h"
#include "game/battle/UnitStateIdle.h"
#include "game/battle/UnitStateSkill.h"
#include "game/battle/UnitView.h"
#include "game/config/PlayerConfig.h"
#include "game/level/GameMapController.h"

namespace EasyBattleSystem {

namespace {

// A cell coordinate stored as a float; none when it is not a number in int range.
std::optional<int> CellCoordinate(float value) {
  if (!std::isfinite(value)) return std::nullopt;
  const float truncated = std::trunc(value);
  // The upper bound is exclusive because 2147483647 has no exact float and rounds to 2147483648,
  // which does not fit an int. Truncation goes towards zero, so 3.9 gives 3 and -0.5 gives 0.
  if (truncated < -2147483648.f || truncated >= 2147483648.f) return std::nullopt;
  return static_cast<int>(truncated);
}

}  // namespace

void UnitStateRun::OnEnter(UnitFsm& fsm) {
  UnitStateBase::OnEnter(fsm);
  if (Agent) Agent->ChangeUnitStatus(EmAliveStatus::Run);
  if (UnitComponent* model = Player->ModelComponent().Get()) model->PlayAnimation(EmAnimatorParameters::Run, 1.f);
  const std::optional<engine::Vector2> stored = fsm.GetData<engine::Vector2>(RunHexNodeKey);
  const std::optional<int> x = stored ? CellCoordinate(stored->x) : std::nullopt;
  const std::optional<int> y = stored ? CellCoordinate(stored->y) : std::nullopt;
  if (!x || !y) {
    engine::Debug::LogError(std::string(MissingCellLog) + Player->GetSceneObject().Name());
    return;
  }
  // Lowered first because RefreshPath returns early without a navigation agent; OnUpdate then has
  // no step to make.
  IsJumpingGrid = false;
  RefreshPath({*x, *y});
}

void UnitStateRun::RefreshPath(engine::Vector2Int cell) {
  NavAgent* nav = Player->Nav().get();
  if (!nav) return;
  targetHex = cell;
  MoveNextGridPosition = nav->GetGridPosition(cell);
  nav->ChangeHexPos(cell);
  IsJumpingGrid = true;
}

float UnitStateRun::StepLength() const {
  const PlayerConfig* config = PlayerConfig::Instance();
  const float moveDelta = config ? config->MoveDelta : PlayerConfig().MoveDelta;
  const float moveSpeed = Agent && Agent->BasicModel() ? Agent->BasicModel()->MoveSpeed : 0.f;
  // The time scale stops units while the game is paused.
  const float step = engine::Time::FixedDelta() * moveDelta * moveSpeed * engine::Time::Scale();
  // A zero, negative or NaN product ends as 0, so a bad speed holds the unit in place. With delta
  // 0.02, MoveDelta 1, speed 3 and scale 1 the step is 0.06.
  return step > 0.f ? step : 0.f;
}

void UnitStateRun::OnUpdate(UnitFsm& /*fsm*/, float /*elapseSeconds*/, float /*realElapseSeconds*/) {
  if (!IsJumpingGrid) return;
  const NavAgent* nav = Player->Nav().get();
  if (!nav) return;
  const engine::Vector3 goal = nav->GetGridPosition(targetHex);
  Player->SetLookAt(goal);
  const engine::Vector3 position = Player->GetTransform().Position();
  if (engine::Vector3::Distance(position, goal) < ArriveDistance) {
    Player->SetPosition(goal);
    // Must be lowered before MoveOneGirdOver, which may raise it again through RefreshPath; the
    // other way round the unit would stop after one cell.
    IsJumpingGrid = false;
    MoveOneGirdOver();
    return;
  }
  Player->SetPosition(engine::Vector3::MoveTowards(position, goal, StepLength()));
}

void UnitStateRun::MoveOneGirdOver() {
  if (IsLeave || !Player->Active()) return;
  const NavAgent* nav = Player->Nav().get();
  if (!nav) return;
  if (const GameMapController* map = GameMapController::OfLevel()) {
    if (const auto* shake = map->mapGridForShake.Find(nav->HexPos); shake && *shake) {
      const bool friendCamp = Agent && Agent->Data() && Agent->Data()->CampType() == EmCampType::Friend;
      (*shake)->SwitchGridMaterial(friendCamp, false, false);
    }
  }
  // The target is chosen afresh on each cell, and the checks below all use this choice. Their
  // order is the priority: cast, attack, wait, walk.
  Player->SetTargetAgent(Player->GetTarget());
  const std::shared_ptr<UnitAgent> target = Player->TargetAgent();
  if (!target) {
    ChangeTo<UnitStateIdle>();
    return;
  }
  if (Player->RefreshRage()) {
    ChangeTo<UnitStateSkill>();
    return;
  }
  if (Player->CheckTargetInAtkRange()) {
    ChangeTo<UnitStateAttack>();
    return;
  }
  // The target's cell is in reach although the target itself is not yet hittable, for instance
  // while its model is still walking there, so the unit waits instead of stepping on.
  if (Player->CheckTargetGridInAtkRange()) {
    ChangeTo<UnitStateIdle>();
    return;
  }
  if (const std::optional<HexPath>& path = nav->PathByGrid(target->GridPos()); path && !path->empty() && path->front()) {
    RefreshPath(path->front()->position);
    return;
  }
  Player->SetTargetAgent(nullptr);
  ChangeTo<UnitStateIdle>();
}

}  // namespace EasyBattleSystem
