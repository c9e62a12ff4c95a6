/*
 * Runs the engine tests after filling the process-wide type registry with the types of the
 * engine's modules. Registration must precede RUN_ALL_TESTS, since tests may look types up by name
 * and do not register these modules themselves; the result becomes the exit code.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/framework/FrameworkTypes.h"
#include "engine/l10n/L10nTypes.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  engine::TypeRegistry& registry = engine::TypeRegistry::Instance();
  engine::RegisterSceneTypes(registry);
  engine::RegisterTimeTypes(registry);
  engine::RegisterLoopTypes(registry);
  engine::RegisterFrameworkTypes(registry);
  engine::RegisterTweenTypes(registry);
  engine::ui::RegisterUiTypes(registry);
  engine::RegisterInputTypes(registry);
  engine::RegisterCameraTypes(registry);
  engine::RegisterPhysicsTypes(registry);
  engine::l10n::RegisterL10nTypes(registry);
  engine::RegisterAnimationTypes(registry);
  engine::RegisterParticlesTypes(registry);
  engine::RegisterAudioTypes(registry);
  engine::RegisterRenderTypes(registry);
  return RUN_ALL_TESTS();
}
