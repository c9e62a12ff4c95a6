/*
 * Checks that a component singleton is whichever component of its type woke last, and that reading
 * it creates nothing. Waking sets the per-type static reference; destroying the component leaves
 * that reference set but dead, so callers need IsAlive and not just IsSet.
 */
#include "baselib/singletons/MonoSingleton.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/test/TestEngine.h"

namespace Com::Qarn::AppBase {
namespace {

struct Music : MonoSingleton<Music> {
  int wakes = 0;
  void Wake() override {
    // Overriding Wake hides the base version, so it has to be called here for the component to
    // become the instance.
    MonoSingleton<Music>::Wake();
    ++wakes;
  }
};
struct Downloads : MonoSingleton<Downloads> {};

TEST(MonoSingleton, TheLastToWakeWinsAndDestroyLeavesADeadReference) {
  engine::test::TestEngine engine;
  Music::SetInstance({});
  EXPECT_FALSE(Music::Instance().IsSet());  // never made on demand

  Music& first = engine.Create("first")->AddComponent<Music>();
  EXPECT_EQ(Music::Instance().Get(), &first);
  EXPECT_EQ(first.wakes, 1);
  EXPECT_FALSE(Downloads::Instance().IsSet());  // one instance per type

  auto host = engine.Create("second");
  host->SetActive(false);
  Music& second = host->AddComponent<Music>();
  EXPECT_EQ(Music::Instance().Get(), &first);  // an inactive one has not woken
  host->SetActive(true);
  EXPECT_EQ(Music::Instance().Get(), &second);
  EXPECT_TRUE(first.IsAlive());

  engine::DestroyImmediate(*host);
  EXPECT_TRUE(Music::Instance().IsSet());
  EXPECT_FALSE(Music::Instance().IsAlive());
  // The reference is static and outlives this test, so the dead one is cleared by hand.
  Music::SetInstance({});
}

}  // namespace
}  // namespace Com::Qarn::AppBase
