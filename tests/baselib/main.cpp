/*
 * Starts GoogleTest, then fills the shared type registry with the engine and base library types
 * before any test runs, and returns the overall result as the exit code.
 */
#include <gtest/gtest.h>

#include "baselib/BaseLib.h"
#include "engine/Engine.h"
#include "engine/camera/CameraTypes.h"
#include "engine/ui/UiTypes.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  engine::TypeRegistry& registry = engine::TypeRegistry::Instance();
  engine::RegisterSceneTypes(registry);
  engine::RegisterTimeTypes(registry);
  engine::RegisterLoopTypes(registry);
  engine::RegisterTweenTypes(registry);
  engine::ui::RegisterUiTypes(registry);
  engine::RegisterCameraTypes(registry);
  Com::Qarn::AppBase::RegisterBaseLibTypes(registry);
  return RUN_ALL_TESTS();
}
