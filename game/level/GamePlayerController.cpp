/*
 * Keeps the player's lined-up units present in the battle world and their total combat ability up
 * to date. Prepare does the full pass over the lineup and then sets the ready flag; between
 * passes, two event handlers apply single changes and recount the total. Spawns run through
 * SpawnAtCell, which turns a cell into a position, and GenOneUnit, which sends the request and
 * marks the cell. The ready flag guards both OnLevelInit and Prepare, so it has to be cleared
 * before another level can be set up.
 */
#include "game/level/GamePlayerController.h"

#include <string>
#include <vector>

#include "engine/log/Debug.h"
#include "engine/log/Format.h"
#include "engine/math/Quaternion.h"
#include "game/barracks/BarracksManager.h"
#include "game/battle/BattleBus.h"
#include "game/battle/CreateParams.h"
#include "game/config/ConfUnitGrowth.h"
#include "game/hex/HexGridManager.h"
#include "game/level/GameBattleController.h"
#include "game/level/GameMapController.h"
#include "game/level/IntClamp.h"
#include "game/level/UnitStandPosition.h"
#include "game/mapgrid/MapGridView.h"
#include "game/shell/EventBusObj.h"
#include "game/shell/events/PlayerTotalCombatAbility.h"

using CsvConfigeData::ConfUnitGrowth;

namespace {

constexpr int kOccupied = 1000;

// Null when the bus object is absent or holds no bus, so callers test the result before using it.
SceneEventBus* Bus() {
  engine::Ref<EventBusObj> holder = EventBusObj::Instance();
  return holder ? holder->MyEventBus.Get() : nullptr;
}

// Two decimal places are kept for the level: base 12 at level 3 gives 1203. The product is formed
// in 64 bits and then clamped, so base 30000000 ends at the int maximum instead of wrapping.
int UnitKey(int baseId, int lv) {
  return ClampToInt(std::int64_t{baseId} * 100 + lv);
}

}  // namespace

void GamePlayerController::OnLevelInit() {
  // A level left for the lineup editor keeps both its ready flag and its subscriptions, so
  // returning here while ready must not subscribe a second time.
  if (isReady_) return;
  SceneEventBus* bus = Bus();
  if (!bus) {
    engine::Debug::LogError("GamePlayerController: no event bus; line-ups and line-downs are not followed");
    return;
  }
  bus->Subscribe(this, &GamePlayerController::OnBarracksLineUpUnitHandler);
  bus->Subscribe(this, &GamePlayerController::OnBarracksLineDownUnitHandler);
}

void GamePlayerController::Prepare(std::function<void()> readyCall) {
  if (isReady_) return;
  LoadUnits();
  RefreshCombatAbility();
  // Set before the callback, so that code run by `readyCall` already sees IsReady() as true.
  isReady_ = true;
  if (readyCall) readyCall();
}

void GamePlayerController::OnBattleEnd(bool /*isWin*/) {
  isReady_ = false;
}

void GamePlayerController::OnLevelEnd(bool enteredBattle) {
  // Leaving for the editor keeps the handlers, because line-ups and line-downs made there still
  // have to reach the battle world.
  if (!enteredBattle) return;
  if (SceneEventBus* bus = Bus()) {
    bus->Unsubscribe(this, &GamePlayerController::OnBarracksLineUpUnitHandler, false);
    bus->Unsubscribe(this, &GamePlayerController::OnBarracksLineDownUnitHandler, false);
  }
}

void GamePlayerController::OnBarracksLineUpUnitHandler(const BarracksEventLineUpUnit& eventdata) {
  const BarracksManager::UnitRecord unit = BarracksManager::Instance().GetLineupUnitData(eventdata.UnitUniqueID);
  if (!unit) return;
  AddBattleUnit(*unit);
  RefreshCombatAbility();
}

void GamePlayerController::OnBarracksLineDownUnitHandler(const BarracksEventLineDownUnit& eventdata) {
  DestroyBattleUnit(eventdata.UnitUniqueID);
  RefreshCombatAbility();
}

void GamePlayerController::AddBattleUnit(const UserUnitSoldierData& unit) {
  SpawnAtCell(unit);
}

void GamePlayerController::DestroyBattleUnit(int unitUniqueId) {
  GameBattleController* battle = GameBattleController::OfLevel();
  if (EasyBattleSystem::BattleWorld* world = battle ? battle->BattleWorld() : nullptr)
    world->DestroyUnitView(unitUniqueId);
}

// Matches the mark anywhere in the scenery name, with case counting: "BigForest2" is a forest
// cell, "forest" is not. Without a map controller or a scenery entry the answer is false and the
// unit keeps its cell.
bool GamePlayerController::IsForestCell(engine::Vector2Int cell) const {
  const GameMapController* map = GameMapController::OfLevel();
  const std::string* scenery = map ? map->mapScenery().Find(cell) : nullptr;
  return scenery && scenery->find(ForestMark) != std::string::npos;
}

// True means that the cell has a tile, not that a unit exists: GenOneUnit can still stop for want
// of a battle world.
bool GamePlayerController::SpawnAtCell(const UserUnitSoldierData& unit) {
  const std::optional<engine::Vector3> position = Offset(unit.GridPos);
  if (!position) return false;
  GenOneUnit(unit.UniqueID, unit.BaseID, unit.Lv, unit.GridPos, *position);
  return true;
}

// Works in two passes. Units on ordinary cells spawn first, which marks their cells as occupied,
// and only then are free cells sought for the forest units. In one pass a moved unit could be
// given a cell that a later record still claims.
void GamePlayerController::LoadUnits() {
  std::vector<BarracksManager::UnitRecord> forest;
  for (const BarracksManager::UnitRecord& unit : BarracksManager::Instance().GetLineupUnits()) {
    if (IsForestCell(unit->GridPos))
      forest.push_back(unit);
    else
      SpawnAtCell(*unit);
  }
  // With nobody to move no record has changed, so the save is skipped.
  if (forest.empty()) return;
  GameMapController* map = GameMapController::OfLevel();
  for (const BarracksManager::UnitRecord& unit : forest) {
    // Asked again for each unit, since the spawn before it has just occupied a cell.
    const MapGridView* view = map ? map->GetFreeGridView() : nullptr;
    if (!view) {
      engine::Debug::LogWarning(engine::Format(
          "GamePlayerController: no free cell for unit {0} standing on a forest cell; it stays off the island",
          unit->UniqueID));
      continue;
    }
    // Written before the spawn because SpawnAtCell reads the cell from the record, and before
    // ForceSaveAll so that the new cell is what gets saved.
    unit->GridPos = view->HexPos;
    SpawnAtCell(*unit);
  }
  BarracksManager::Instance().ForceSaveAll();
}

void GamePlayerController::RefreshCombatAbility() {
  // Counted afresh from zero rather than adjusted by the unit that changed, so repeated or missed
  // events cannot make the total drift. A unit without a growth row adds nothing, and the sum
  // stops at the int maximum.
  combatAbility_ = 0;
  for (const BarracksManager::UnitRecord& unit : BarracksManager::Instance().GetLineupUnits()) {
    const int key = UnitKey(unit->BaseID, unit->Lv);
    const auto growth = ConfUnitGrowth::Get(key);
    if (growth)
      combatAbility_ = ClampedSum(combatAbility_, growth->CombatAbility);
    else
      engine::Debug::LogError(
          engine::Format("GamePlayerController: ConfUnitGrowth has no row {0}; it adds no combat ability", key));
  }
  EasyBattleSystem::detail::Publish(PlayerTotalCombatAbility(combatAbility_));
}

void GamePlayerController::GenOneUnit(int UniqueID, int BaseID, int Lv, engine::Vector2Int hexPos,
                                      engine::Vector3 position) {
  GameBattleController* battle = GameBattleController::OfLevel();
  EasyBattleSystem::BattleWorld* world = battle ? battle->BattleWorld() : nullptr;
  // Checked before the cell is marked, so a unit that cannot be requested does not block its cell.
  if (!world) {
    engine::Debug::LogError(engine::Format("GamePlayerController: no battle world; unit {0} is not spawned", UniqueID));
    return;
  }
  world->GenOneUnit(EasyBattleSystem::Data::CreateParams(UniqueID, BaseID, Lv, EmCampType::Friend, hexPos, position,
                                                         engine::Quaternion::Euler({0.f, 0.f, 0.f}), 0, {}));
  HexGridManager::SetGridIsReachable(hexPos, kOccupied);
}

std::optional<engine::Vector3> GamePlayerController::Offset(engine::Vector2Int gridPos) {
  std::optional<engine::Vector3> position = UnitStandPosition(gridPos);
  if (!position)
    engine::Debug::LogError(engine::Format("GamePlayerController: cell ({0}, {1}) has no tile; no unit stands there",
                                           gridPos.x, gridPos.y));
  return position;
}
