#pragma once
// The enemy controller (scene object "MapRoot/EnemyController"), the third level manager: spawns
// the current level's enemy lineup onto the enemy island when a level is set up and totals its
// combat ability. Once the last level is finished its lineup is shuffled over its cells.

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "engine/random/Rng.h"
#include "engine/scene/Behaviour.h"
#include "engine/tasks/RoutineHost.h"  // completes Behaviour for derived constructors
#include "game/level/CellMap.h"
#include "game/level/ILevelBattle.h"

class GameEnemyController : public engine::Behaviour, public ILevelBattle {
 public:
  // Cell to unit key (BaseID * 100 + Lv), in table order.
  using Lineup = CellMap<int>;

  int CombatAbility() const { return combatAbility_; }
  void SetCombatAbility(int value) { combatAbility_ = value; }

  // ILevelBattle.
  bool IsReady() const override { return isReady_; }
  void SetIsReady(bool value) override { isReady_ = value; }
  void OnLevelInit() override {}
  // When not ready: the lineup spawned anew.
  void LoadData() override;
  void Prepare(std::function<void()> readyCall) override;
  void OnBattleBegin() override {}
  // Not ready: the next lobby entry spawns the enemies again.
  void OnBattleEnd(bool isWin) override;
  void OnLevelEnd(bool) override {}
  void OnUpdate() override {}
  void OnLateUpdate() override {}

  // One enemy per lineup cell into the battle controller's world, then EnemyTotalCombatAbility.
  void LoadEnemyUnit();
  // "ConfIsLandLineup" + the current level within the enemy terrain's columns: column c of row
  // ID is cell (c - 1, ID - 1); shuffled once the last level is finished. A missing table gives
  // an empty lineup (logged).
  Lineup GetCurrentLineUp();

  // Permutes the map's values over its keys with a new stream of the engine's generator.
  template <class Map>
  static void ShuffleUnitsPos(Map& map) {
    engine::Rng rng = engine::Rng::FromGlobal();
    ShuffleUnitsPos(map, rng);
  }
  // The same with `rng.Range(0, n)` drawing each swap partner.
  template <class Map, class Generator>
  static void ShuffleUnitsPos(Map& map, Generator& rng) {
    std::vector<typename Map::value_type::second_type> values;
    values.reserve(map.size());
    for (const auto& entry : map) values.push_back(entry.second);
    for (int n = static_cast<int>(values.size()); n > 1;) {
      const int k = rng.Range(0, n);
      --n;
      std::swap(values[static_cast<std::size_t>(k)], values[static_cast<std::size_t>(n)]);
    }
    std::size_t j = 0;
    for (auto& entry : map) entry.second = values[j++];
  }

 private:
  bool isReady_ = false;
  int combatAbility_ = 0;
};
