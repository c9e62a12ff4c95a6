/*
 * Registers this module's two enumerations and five components with the engine's type registry,
 * under the names given as strings. Most components supply their own Describe function to list
 * their base and fields.
 */
#include "game/tasks/TasksTypes.h"

#include "game/tasks/ExploreProgressType.h"
#include "game/tasks/ExploreType.h"
#include "game/tasks/NewCostItem.h"
#include "game/tasks/ResTopTag.h"
#include "game/tasks/SeaExploreBinItem.h"
#include "game/tasks/UIConditionItemView.h"
#include "game/tasks/UIMainTaskPanel.h"

void RegisterTasksTypes(engine::TypeRegistry& registry) {
  // The names are the same strings that the JSON form of a sea area record uses for these
  // enumerations.
  registry.Enum<ExploreType>("ExploreType",
                             {{"None", ExploreType::None}, {"Soldier", ExploreType::Soldier}, {"Hero", ExploreType::Hero}});
  registry.Enum<ExploreProgressType>("ExploreProgressType", {{"None", ExploreProgressType::None},
                                                             {"Exploring", ExploreProgressType::Exploring},
                                                             {"Explored", ExploreProgressType::Explored}});
  registry.Component<UIMainTaskPanel>("UIMainTaskPanel", &UIMainTaskPanel::Describe);
  registry.Component<UIConditionItemView>("UIConditionItemView", &UIConditionItemView::Describe);
  registry.Component<SeaExploreBinItem>("SeaExploreBinItem", &SeaExploreBinItem::Describe);
  registry.Component<ResTopTag>("ResTopTag", &ResTopTag::Describe);
  // Only the base class is described here, with no fields. The template keyword is needed because
  // the type of t is deduced, so Base would otherwise not parse as a template.
  registry.Component<NewCostItem>("NewCostItem", [](auto& t) { t.template Base<engine::Behaviour>(); });
}
