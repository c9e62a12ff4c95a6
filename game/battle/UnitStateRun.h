#pragma once
// A unit walking one cell at a time towards its target: it claims the next cell at once, moves
// onto it frame by frame and, on arrival, decides again.

#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"
#include "game/battle/UnitStateBase.h"

namespace EasyBattleSystem {

class UnitStateRun : public UnitStateBase {
 public:
  // Arrival distance of a step.
  static constexpr float ArriveDistance = 0.01f;
  // The log text when the next cell is missing from the machine's data.
  static constexpr const char* MissingCellLog = " 进入run状态 传入格子坐标为空, player==";

  // A step towards the next cell is under way.
  bool IsJumpingGrid = false;
  // World position of the next cell when it was chosen.
  engine::Vector3 MoveNextGridPosition{};
  engine::Vector2Int TargetHexNode{};
  // The next cell.
  engine::Vector2Int targetHex{};

  // Status Run, the run animation; the next cell from "UnitRunHexNode" claimed at once.
  void OnEnter(UnitFsm& fsm) override;
  // One step of fixed delta x MoveDelta x MoveSpeed x time scale towards the next cell.
  void OnUpdate(UnitFsm& fsm, float elapseSeconds, float realElapseSeconds) override;

  // The next cell becomes `cell`, claimed at once.
  void RefreshPath(engine::Vector2Int cell);
  // Arrived on the next cell: floor colour, then cast, attack, stand or walk on.
  void MoveOneGirdOver();  // [sic]

  // The distance one frame's step covers now.
  float StepLength() const;
};

}  // namespace EasyBattleSystem
