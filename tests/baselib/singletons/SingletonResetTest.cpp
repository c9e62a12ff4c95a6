// Both singleton bases are process-wide state: a lifecycle reset (every test engine's start and
// end) lets the next read start fresh.
#include <gtest/gtest.h>

#include "baselib/singletons/MonoSingleton.h"
#include "baselib/singletons/Singleton.h"
#include "engine/core/Lifecycle.h"
#include "engine/test/TestEngine.h"

namespace Com::Qarn::AppBase {
namespace {

struct Settings : Singleton<Settings> {
  int value = 0;
};
struct Player : MonoSingleton<Player> {};

TEST(SingletonResetTest, AResetDropsThePlainInstanceAndTheNextReadMakesAFreshOne) {
  Settings::Instance().value = 5;
  ASSERT_TRUE(Settings::HasInstance());
  engine::Lifecycle::Reset();
  EXPECT_FALSE(Settings::HasInstance());
  EXPECT_EQ(Settings::Instance().value, 0);
}

TEST(SingletonResetTest, ATestEngineStartsWithoutTheComponentOfTheLastOne) {
  {
    engine::test::TestEngine engine;
    Player& p = engine.Create("P")->AddComponent<Player>();
    EXPECT_EQ(Player::Instance().Get(), &p);
  }
  EXPECT_FALSE(Player::Instance().IsSet()) << "cleared, not left pointing at a freed component";
}

}  // namespace
}  // namespace Com::Qarn::AppBase
