#include <gtest/gtest.h>

#include "engine/EngineTypes.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  engine::RegisterEngineTypes(engine::TypeRegistry::Instance());
  return RUN_ALL_TESTS();
}
