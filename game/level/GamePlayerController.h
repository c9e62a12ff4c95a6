#pragma once
// The player controller (scene object "MapRoot/PlayerController"), the fourth level manager: puts
// the barracks lineup on the player's island as friends of the battle world, follows line-ups and
// line-downs from a level's set-up to its end, moves units off forest cells and totals the
// lineup's combat ability.

#include <functional>
#include <optional>

#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/tasks/RoutineHost.h"  // completes Behaviour for derived constructors
#include "game/barracks/UserUnitSoldierData.h"
#include "game/level/ILevelBattle.h"
#include "game/shell/events/BarracksEventLineDownUnit.h"
#include "game/shell/events/BarracksEventLineUpUnit.h"

class GamePlayerController : public engine::Behaviour, public ILevelBattle {
 public:
  // Units are not placed on cells whose scenery name holds this.
  static constexpr const char* ForestMark = "Forest";

  // Over every lined-up record, spawned or not.
  int CombatAbility() const { return combatAbility_; }
  void SetCombatAbility(int value) { combatAbility_ = value; }

  // ILevelBattle.
  bool IsReady() const override { return isReady_; }
  void SetIsReady(bool value) override { isReady_ = value; }
  // When not ready: follows line-ups and line-downs.
  void OnLevelInit() override;
  void LoadData() override {}
  // When not ready: the lineup spawned, its combat ability totalled, ready, `readyCall`; when
  // ready already nothing, not even the call.
  void Prepare(std::function<void()> readyCall) override;
  void OnBattleBegin() override {}
  void OnBattleEnd(bool isWin) override;
  // After a battle the messages are no longer followed; for the lineup editor they still are.
  void OnLevelEnd(bool enteredBattle) override;
  void OnUpdate() override {}
  void OnLateUpdate() override {}

  void OnBarracksLineUpUnitHandler(const BarracksEventLineUpUnit& eventdata);
  void OnBarracksLineDownUnitHandler(const BarracksEventLineDownUnit& eventdata);
  void AddBattleUnit(const UserUnitSoldierData& unit);
  // The unit dies in the battle world and is removed there.
  void DestroyBattleUnit(int unitUniqueId);
  // Every lined-up unit at its cell; units on forest cells take the first free cells afterwards
  // and the barracks is saved (a unit without a free cell is not spawned and keeps its cell).
  void LoadUnits();
  // Sums the lineup's combat ability and publishes PlayerTotalCombatAbility.
  void RefreshCombatAbility();
  // A friend spawn request; the cell is occupied (walk layer 1000) at once.
  void GenOneUnit(int UniqueID, int BaseID, int Lv, engine::Vector2Int hexPos, engine::Vector3 position);
  // The top of the cell's tile, raised on a stair cell; none (logged) for a cell without tile.
  std::optional<engine::Vector3> Offset(engine::Vector2Int gridPos);

 private:
  bool IsForestCell(engine::Vector2Int cell) const;
  // GenOneUnit at the record's cell; false (logged) when the cell has no tile.
  bool SpawnAtCell(const UserUnitSoldierData& unit);

  bool isReady_ = false;
  int combatAbility_ = 0;
};
