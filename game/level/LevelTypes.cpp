/*
 * Describes this module's enums and components to the engine's type registry, under text names.
 * Most components are registered with just their base class; GameMapController also lists its
 * fields, while the two bar types supply their own Describe functions.
 */
#include "game/level/LevelTypes.h"

#include "game/battle/AngerAddType.h"
#include "game/battle/BloodBar.h"
#include "game/battle/UIUnitBloodView.h"
#include "game/level/EmCampType.h"
#include "game/level/GameBattleController.h"
#include "game/level/GameEnemyController.h"
#include "game/level/GameMapController.h"
#include "game/level/GamePlayerController.h"
#include "game/level/IslandShake.h"

// The text names are separate from the C++ identifiers: renaming a class, field or enum value in
// code leaves the registered name as it was, and anything that looks a type up by name depends on
// that text.
void RegisterLevelTypes(engine::TypeRegistry& registry) {
  registry.Enum<EmCampType>("EmCampType", {{"None", EmCampType::None},
                                           {"Friend", EmCampType::Friend},
                                           {"Enemy", EmCampType::Enemy},
                                           {"All", EmCampType::All}});
  registry.Component<GameMapController>("GameMapController", [](engine::TypeBuilder<GameMapController>& t) {
    t.Base<engine::Behaviour>();
    // These four are the fields of the map controller made known by name; a new field stays
    // unknown to the registry until it gets a line here.
    t.Field("hexGridParentTran", &GameMapController::hexGridParentTran);
    t.Field("playerHexParent", &GameMapController::playerHexParent);
    t.Field("playerUnitsParent", &GameMapController::playerUnitsParent);
    t.Field("enemyUnitsParent", &GameMapController::enemyUnitsParent);
  });
  registry.Component<IslandShake>("IslandShake",
                                  [](engine::TypeBuilder<IslandShake>& t) { t.Base<engine::Behaviour>(); });
  registry.Component<GameBattleController>(
      "GameBattleController", [](engine::TypeBuilder<GameBattleController>& t) { t.Base<engine::Behaviour>(); });
  registry.Component<GameEnemyController>(
      "GameEnemyController", [](engine::TypeBuilder<GameEnemyController>& t) { t.Base<engine::Behaviour>(); });
  // Registers no fields, so the ready flag and the combat ability remain plain run-time state.
  registry.Component<GamePlayerController>(
      "GamePlayerController", [](engine::TypeBuilder<GamePlayerController>& t) { t.Base<engine::Behaviour>(); });
  // The battle's head-up bars.
  registry.Enum<AngerAddType>("AngerAddType", {{"None", AngerAddType::None},
                                               {"Attack", AngerAddType::Attack},
                                               {"Attacked", AngerAddType::Attacked},
                                               {"Time", AngerAddType::Time},
                                               {"Release", AngerAddType::Release},
                                               {"All", AngerAddType::All}});
  // Describe lives with the class, so a change to the bar's described members is made there and
  // not in this function.
  registry.Component<BloodBar>("BloodBar", &BloodBar::Describe);
  registry.Component<UIUnitBloodView>("UIUnitBloodView", &UIUnitBloodView::Describe);
}
