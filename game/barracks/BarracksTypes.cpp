/*
 * Registers five barracks widget components with the type registry, each under a name that repeats
 * its class name and paired with that class's Describe function. A component missing from this
 * list is not registered by this function.
 */
#include "game/barracks/BarracksTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/barracks/UILineupEditDialog.h"
#include "game/barracks/UIUnitAttributeView.h"
#include "game/barracks/UIUnitCard.h"
#include "game/barracks/UIUnitCodexView.h"
#include "game/barracks/UnitNextLevelInfo.h"

void RegisterBarracksTypes(engine::TypeRegistry& registry) {
  registry.Component<UIUnitCard>("UIUnitCard", &UIUnitCard::Describe);
  registry.Component<UIUnitCodexView>("UIUnitCodexView", &UIUnitCodexView::Describe);
  registry.Component<UIUnitAttributeView>("UIUnitAttributeView", &UIUnitAttributeView::Describe);
  registry.Component<UnitNextLevelInfo>("UnitNextLevelInfo", &UnitNextLevelInfo::Describe);
  registry.Component<UILineupEditDialog>("UILineupEditDialog", &UILineupEditDialog::Describe);
}
