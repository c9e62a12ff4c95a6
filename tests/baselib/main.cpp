#include <gtest/gtest.h>

#include "baselib/BaseLib.h"
#include "engine/Engine.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  engine::TypeRegistry& registry = engine::TypeRegistry::Instance();
  engine::RegisterSceneTypes(registry);
  engine::RegisterTimeTypes(registry);
  engine::RegisterLoopTypes(registry);
  engine::RegisterTweenTypes(registry);
  Com::Qarn::AppBase::RegisterBaseLibTypes(registry);
  return RUN_ALL_TESTS();
}
