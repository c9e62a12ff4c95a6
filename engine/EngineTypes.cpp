/*
 * Fills the given registry with the engine's types by passing it to one registration function per
 * area, in a fixed order. A new type belongs in its area's function; a new area needs a call here.
 */
#include "engine/EngineTypes.h"

#include "engine/Engine.h"
#include "engine/framework/FrameworkTypes.h"
#include "engine/l10n/L10nTypes.h"

namespace engine {

void RegisterEngineTypes(TypeRegistry& registry) {
  RegisterSceneTypes(registry);
  RegisterTimeTypes(registry);
  RegisterLoopTypes(registry);
  RegisterFrameworkTypes(registry);
  RegisterTweenTypes(registry);
  ui::RegisterUiTypes(registry);
  RegisterInputTypes(registry);
  RegisterCameraTypes(registry);
  RegisterPhysicsTypes(registry);
  l10n::RegisterL10nTypes(registry);
  RegisterAnimationTypes(registry);
  RegisterParticlesTypes(registry);
  RegisterAudioTypes(registry);
  RegisterRenderTypes(registry);
}

}  // namespace engine
