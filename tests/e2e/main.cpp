/*
 * Registers the game's types once, before running the tests.
 */
#include <gtest/gtest.h>

#include "apps/game/TypeSetup.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  game_app::RegisterTypesOnce();
  return RUN_ALL_TESTS();
}
