/*
 * Tells the engine's type registry about the hex tile view, the map-edit controller and the tile's
 * edit states. Entries pair a text name with an enum value or a member pointer, and both
 * components name engine::Behaviour as their base. The function keeps nothing itself; what it
 * describes goes into the registry passed in, through one builder callback per component.
 */
#include "game/mapgrid/MapGridTypes.h"

#include "game/mapgrid/GridEditState.h"
#include "game/mapgrid/MapGridView.h"
#include "game/mapgrid/PlayerMapEditController.h"

void RegisterMapGridTypes(engine::TypeRegistry& registry) {
  registry.Enum<GridEditState>("GridEditState", {{"None", GridEditState::None},
                                                 {"UnSelect", GridEditState::UnSelect},
                                                 {"Select", GridEditState::Select},
                                                 {"Forbidden", GridEditState::Forbidden}});
  // Leaves out the tile's running state: selectState, isArrival, isPlayer, the number behind
  // floor() and both group pointers. The registered Floor is the cell's floor count, a different
  // value from floor().
  registry.Component<MapGridView>("MapGridView", [](engine::TypeBuilder<MapGridView>& t) {
    t.Base<engine::Behaviour>();
    t.Field("HexPos", &MapGridView::HexPos);
    t.Field("Floor", &MapGridView::Floor);
    t.Field("Stairs", &MapGridView::Stairs);
    t.Field("CampType", &MapGridView::CampType);
    t.Field("IsVisible", &MapGridView::IsVisible);
    t.Field("effect", &MapGridView::effect);
    t.Field("textLayer", &MapGridView::textLayer);
    t.Field("textLayout", &MapGridView::textLayout);
    t.Field("ShowDebugInfo", &MapGridView::ShowDebugInfo);
    t.Field("_collider", &MapGridView::_collider);
    t.Field("meshRenderer", &MapGridView::meshRenderer);
    t.Field("gridSkin", &MapGridView::gridSkin);
    t.Field("forbidTag", &MapGridView::forbidTag);
    t.Field("arrivalTag", &MapGridView::arrivalTag);
    t.Field("enemyMaterial", &MapGridView::enemyMaterial);
    t.Field("playerMaterial", &MapGridView::playerMaterial);
    t.Field("enemyMaterial_Deep", &MapGridView::enemyMaterial_Deep);
    t.Field("playerMaterial_Deep", &MapGridView::playerMaterial_Deep);
    t.Field("enemyMaterial_Normal", &MapGridView::enemyMaterial_Normal);
    t.Field("playerMaterial_Normal", &MapGridView::playerMaterial_Normal);
    // Both names are stems: LoadMaterials forms the three material names of a camp from each.
    t.Field("enemyMaterial_Name", &MapGridView::enemyMaterial_Name);
    t.Field("playerMaterial_Name", &MapGridView::playerMaterial_Name);
    t.Field("Scene", &MapGridView::Scene);
  });
  registry.Component<PlayerMapEditController>("PlayerMapEditController",
                                              [](engine::TypeBuilder<PlayerMapEditController>& t) {
                                                t.Base<engine::Behaviour>();
                                                t.Field("offset_Y", &PlayerMapEditController::offset_Y);
                                              });
}
