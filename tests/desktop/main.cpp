/*
 * Runs the desktop tests once the engine, base library and game types are registered with the one
 * shared type registry.
 */
#include <gtest/gtest.h>

#include "baselib/BaseLib.h"
#include "engine/EngineTypes.h"
#include "game/GameTypes.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  engine::TypeRegistry& registry = engine::TypeRegistry::Instance();
  engine::RegisterEngineTypes(registry);
  Com::Qarn::AppBase::RegisterBaseLibTypes(registry);
  RegisterGameTypes(registry);
  return RUN_ALL_TESTS();
}
