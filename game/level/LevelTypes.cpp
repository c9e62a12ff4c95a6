#include "game/level/LevelTypes.h"

#include "game/level/EmCampType.h"
#include "game/level/GameMapController.h"
#include "game/level/IslandShake.h"

void RegisterLevelTypes(engine::TypeRegistry& registry) {
  registry.Enum<EmCampType>("EmCampType", {{"None", EmCampType::None},
                                           {"Friend", EmCampType::Friend},
                                           {"Enemy", EmCampType::Enemy},
                                           {"All", EmCampType::All}});
  registry.Component<GameMapController>("GameMapController", [](engine::TypeBuilder<GameMapController>& t) {
    t.Base<engine::Behaviour>();
    t.Field("hexGridParentTran", &GameMapController::hexGridParentTran);
    t.Field("playerHexParent", &GameMapController::playerHexParent);
    t.Field("playerUnitsParent", &GameMapController::playerUnitsParent);
    t.Field("enemyUnitsParent", &GameMapController::enemyUnitsParent);
  });
  registry.Component<IslandShake>("IslandShake",
                                  [](engine::TypeBuilder<IslandShake>& t) { t.Base<engine::Behaviour>(); });
}
