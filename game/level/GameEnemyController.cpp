/*
 * Reads the current level's enemy lineup from its table, spawns it into the battle controller's
 * world and publishes the summed combat ability. LoadData does this only while isReady_ is clear;
 * Prepare sets the flag and OnBattleEnd clears it. The battle world must exist before LoadData
 * runs, or the enemies are counted but not spawned.
 */
#include "game/level/GameEnemyController.h"

#include <string>

#include "engine/log/Debug.h"
#include "engine/log/Format.h"
#include "engine/math/Quaternion.h"
#include "game/battle/BattleBus.h"
#include "game/battle/CreateParams.h"
#include "game/config/BaseConfData.h"
#include "game/config/ConfIsLandLineup.h"
#include "game/config/ConfUnitGrowth.h"
#include "game/level/GameBattleController.h"
#include "game/level/GameLevelModule.h"
#include "game/level/IntClamp.h"
#include "game/level/UnitStandPosition.h"
#include "game/mapgrid/MapGridManager.h"
#include "game/shell/events/EnemyTotalCombatAbility.h"

using CsvConfigeData::ConfIsLandLineup;
using CsvConfigeData::ConfUnitGrowth;

namespace {

// Enemies face the player's island.
const engine::Vector3 kEnemyFacing{0.f, -180.f, 0.f};

}  // namespace

void GameEnemyController::LoadData() {
  if (isReady_) return;
  // LoadEnemyUnit adds to the running total, so without this reset the previous lineup would be
  // counted again.
  combatAbility_ = 0;
  LoadEnemyUnit();
}

void GameEnemyController::Prepare(std::function<void()> readyCall) {
  isReady_ = true;
  if (readyCall) readyCall();
}

void GameEnemyController::OnBattleEnd(bool /*isWin*/) {
  isReady_ = false;
}

GameEnemyController::Lineup GameEnemyController::GetCurrentLineUp() {
  Lineup lineup;
  const GameLevelModule* module = GameLevelModule::Running();
  const int level = module ? module->currentLevelId() : -1;
  const std::string table = engine::Format("{0}{1}", std::string(ConfIsLandLineup::TypeName), level);
  // Selects the table that GetAll reads, so it has to come first. Without a running module the
  // level is -1.
  ConfIsLandLineup::ResetTableName(table);
  std::vector<std::shared_ptr<ConfIsLandLineup>> rows;
  try {
    rows = ConfIsLandLineup::GetAll();
  } catch (const ConfLoadError& error) {
    engine::Debug::LogError(std::string("GameEnemyController: the level has no enemies: ") + error.what());
    return lineup;
  }
  const int columns = MapGridManager::Instance().EnemyTerrainColLimit();
  for (const auto& row : rows) {
    for (int i = 0; i < columns; ++i) {
      const int key = row->GetColInfo(i + 1);
      // Table columns and row IDs count from 1, cells from 0: column 2 of row 3 becomes cell (1,
      // 2). A key of 0 marks an empty cell. The unsigned subtraction avoids signed overflow.
      if (key != 0) lineup.Set({i, static_cast<int>(static_cast<unsigned>(row->ID) - 1u)}, key);
    }
  }
  if (module && module->IsMaxLevel()) ShuffleUnitsPos(lineup);
  return lineup;
}

void GameEnemyController::LoadEnemyUnit() {
  const Lineup lineup = GetCurrentLineUp();
  GameBattleController* battle = GameBattleController::OfLevel();
  EasyBattleSystem::BattleWorld* world = battle ? battle->BattleWorld() : nullptr;
  if (!world && !lineup.empty())
    engine::Debug::LogError("GameEnemyController: no battle world; the enemy lineup is not spawned");
  for (const auto& [cell, key] : lineup) {
    const std::optional<engine::Vector3> position = UnitStandPosition(cell);
    if (!position) {
      engine::Debug::LogError(
          engine::Format("GameEnemyController: enemy {0} stands on cell ({1}, {2}) without a tile and is left out", key,
                         cell.x, cell.y));
      continue;
    }
    if (world) {
      // The key splits into kind and level: 304 gives kind 3 at level 4.
      world->GenOneUnit(EasyBattleSystem::Data::CreateParams(
          0, key / 100, key % 100, EmCampType::Enemy, cell, *position, engine::Quaternion::Euler(kEnemyFacing), 0, {}));
    }
    const auto growth = ConfUnitGrowth::Get(key);
    if (growth)
      combatAbility_ = ClampedSum(combatAbility_, growth->CombatAbility);
    else
      engine::Debug::LogError(
          engine::Format("GameEnemyController: ConfUnitGrowth has no row {0}; it adds no combat ability", key));
  }
  // Published for an empty lineup too, with a total of 0, so listeners do not keep the previous
  // level's value.
  EasyBattleSystem::detail::Publish(EnemyTotalCombatAbility(combatAbility_));
}
