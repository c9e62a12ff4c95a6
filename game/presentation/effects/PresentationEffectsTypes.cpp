/*
 * Makes the effect code known to the engine's type registry: the path enumerations with their
 * value names, and the components through their own Describe functions.
 */
#include "game/presentation/effects/PresentationEffectsTypes.h"

#include "game/presentation/effects/BezierComponent.h"
#include "game/presentation/effects/MonoUtils.h"
#include "game/presentation/effects/PathMode.h"
#include "game/presentation/effects/PathType.h"

void RegisterPresentationEffectsTypes(engine::TypeRegistry& registry) {
  // An enumerator added to PathType or PathMode needs its own pair here to be known by name.
  registry.Enum<PathType>("PathType", {{"Linear", PathType::Linear}, {"CatmullRom", PathType::CatmullRom}});
  registry.Enum<PathMode>("PathMode", {{"Ignore", PathMode::Ignore},
                                       {"Full3D", PathMode::Full3D},
                                       {"TopDown2D", PathMode::TopDown2D},
                                       {"Sidescroller2D", PathMode::Sidescroller2D}});
  registry.Component<MonoUtils>("MonoUtils", &MonoUtils::Describe);
  registry.Component<BezierComponent>("BezierComponent", &BezierComponent::Describe);
}
