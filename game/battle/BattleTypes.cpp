/*
 * Makes the battle's enumerations and components known to the engine's type registry in one call.
 * The enumerations are entered as tables pairing a text name with each value; the components
 * follow, each with a function that describes it to a type builder. No state is kept here:
 * everything goes into the registry passed in.
 */
#include "game/battle/BattleTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/battle/AnimationAgent.h"
#include "game/battle/BulletItem.h"
#include "game/battle/CameraOverlapRender.h"
#include "game/battle/EmAliveStatus.h"
#include "game/battle/EmAnimatorParameters.h"
#include "game/battle/FlyEffect.h"
#include "game/battle/HeroViewHarald.h"
#include "game/battle/ParticleComponent.h"
#include "game/battle/PlayerShadow.h"
#include "game/battle/UnitBulletItem.h"
#include "game/battle/UnitComponent.h"
#include "game/battle/UnitEffectItem.h"
#include "game/battle/UnitView.h"

void RegisterBattleTypes(engine::TypeRegistry& registry) {
  using namespace EasyBattleSystem;
  // The names are plain strings, not derived from the enumerators, so a renamed or added value has
  // to be entered here by hand.
  registry.Enum<EmAliveStatus>("EmAliveStatus", {{"Idle", EmAliveStatus::Idle},
                                                 {"Run", EmAliveStatus::Run},
                                                 {"RunCD", EmAliveStatus::RunCD},
                                                 {"Attack", EmAliveStatus::Attack},
                                                 {"AttackCD", EmAliveStatus::AttackCD},
                                                 {"Dead", EmAliveStatus::Dead},
                                                 {"Victory", EmAliveStatus::Victory},
                                                 {"Skill", EmAliveStatus::Skill}});
  // Kept apart from EmAliveStatus although Idle, Run, Attack and Victory occur in both: the entry
  // for death is Die here and Dead there, and Reset has no counterpart above.
  registry.Enum<EmAnimatorParameters>("EmAnimatorParameters", {{"Idle", EmAnimatorParameters::Idle},
                                                               {"Run", EmAnimatorParameters::Run},
                                                               {"Attack", EmAnimatorParameters::Attack},
                                                               {"Die", EmAnimatorParameters::Die},
                                                               {"Victory", EmAnimatorParameters::Victory},
                                                               {"Reset", EmAnimatorParameters::Reset}});
  // The string is the registered name and is independent of the C++ identifier, so renaming a
  // class does not change it.
  registry.Component<AnimationAgent>("AnimationAgent", &AnimationAgent::Describe);
  registry.Component<ParticleComponent>("ParticleComponent", &ParticleComponent::Describe);
  registry.Component<UnitEffectItem>("UnitEffectItem", &UnitEffectItem::Describe);
  registry.Component<UnitView>("UnitView", &UnitView::Describe);
  registry.Component<HeroViewHarald>("HeroViewHarald", &HeroViewHarald::Describe);
  registry.Component<BulletItem>("BulletItem", &BulletItem::Describe);
  registry.Component<UnitComponent>("UnitComponent", &UnitComponent::Describe);
  registry.Component<UnitBulletItem>("UnitBulletItem", &UnitBulletItem::Describe);
  registry.Component<PlayerShadow>("PlayerShadow", &PlayerShadow::Describe);
  registry.Component<CameraOverlapRender>("CameraOverlapRender", &CameraOverlapRender::Describe);
  // FlyEffect gets a lambda instead of a Describe function: it declares the base,
  // MonoReferenceObject, and no fields.
  registry.Component<FlyEffect>("FlyEffect", [](engine::TypeBuilder<FlyEffect>& t) { t.Base<MonoReferenceObject>(); });
}
