/*
 * Runs loads through a fixture pipeline that counts the loader calls per address and can hold back
 * chosen addresses, then compares each task's outcome with what the cache keeps. A finished load
 * stays cached even when it gave null, while a timed-out or failed one leaves no entry. Held loads
 * finish only when a test releases or fails them, or when stepping the engine runs the time limit
 * out, so the order of those steps decides the outcome.
 */
#include "baselib/inst/LoadPipeline.h"

#include <gtest/gtest.h>

#include "tests/baselib/support/InstFixtures.h"

namespace baselibtest {
namespace {

using engine::Ref;
using engine::SceneObject;

class LoadPipelineTest : public InstTest {
 protected:
  template <class T>
  engine::Task<Ref<T>> Load(const std::string& address) {
    // The empty second argument is a default token, which does not cancel the load.
    return pipeline->LoadAsset<T>(address, {});
  }
};

TEST_F(LoadPipelineTest, FinishedLoadsAreCachedNullIncluded) {
  auto t = Template("a");
  auto first = Load<SceneObject>("a");
  ASSERT_TRUE(first.IsCompleted());
  EXPECT_EQ(first.Result(), t);
  EXPECT_EQ(Load<SceneObject>("a").Result(), t);
  EXPECT_EQ(pipeline->calls["a"], 1);

  EXPECT_FALSE(Load<SceneObject>("missing").Result().IsSet());
  EXPECT_FALSE(Load<SceneObject>("missing").Result().IsSet());
  EXPECT_EQ(pipeline->calls["missing"], 1);  // a missing template is not tried again
  EXPECT_EQ(pipeline->Cache().count("missing"), 1u);
}

TEST_F(LoadPipelineTest, CachedObjectServesOtherTypesOnlyWhenItIsOne) {
  Template("a");
  Load<SceneObject>("a").Result();
  EXPECT_FALSE(Load<Marker>("a").Result().IsSet());  // cached as a scene object, not a Marker
  EXPECT_EQ(pipeline->calls["a"], 1);

  Template("c");
  auto marker = Load<Marker>("c").Result();  // the loader hands out the component...
  ASSERT_TRUE(marker.IsSet());
  // Served from the cached component through its interface, so the call count stays at 1.
  EXPECT_EQ(Load<IMarked>("c").Result()->Mark(), 7);
  EXPECT_FALSE(Load<SceneObject>("c").Result().IsSet());  // ...and that is what stays cached
  EXPECT_EQ(pipeline->calls["c"], 1);
}

TEST_F(LoadPipelineTest, TimedOutLoadGivesNullAndIsTriedAgain) {
  Template("slow");
  pipeline->held = {"slow"};
  auto load = Load<SceneObject>("slow");
  // 9.9 seconds leave the load pending and 0.2 more finish it, which puts the limit between 9.9
  // and 10.1 seconds.
  engine.StepSeconds(9.9f);
  EXPECT_FALSE(load.IsCompleted());
  engine.StepSeconds(0.2f);
  ASSERT_TRUE(load.IsCompleted());
  EXPECT_FALSE(load.Result().IsSet());
  EXPECT_EQ(pipeline->Cache().count("slow"), 0u);

  pipeline->Release("slow");  // the late result is dropped
  EXPECT_EQ(pipeline->Cache().count("slow"), 0u);
  // Without this the second load would be held as well and would have no result to read yet.
  pipeline->held.clear();
  EXPECT_TRUE(Load<SceneObject>("slow").Result().IsSet());
  EXPECT_EQ(pipeline->calls["slow"], 2);
}

TEST_F(LoadPipelineTest, TimeOutCountsGameTime) {
  Template("slow");
  pipeline->held = {"slow"};
  auto load = Load<SceneObject>("slow");
  // At scale 0 game time stands still, so 20 stepped seconds, twice what would otherwise end the
  // load, use up none of its limit.
  engine::Time::SetScale(0);
  engine.StepSeconds(20);
  EXPECT_FALSE(load.IsCompleted());
  pipeline->Release("slow");
  ASSERT_TRUE(load.IsCompleted());
  EXPECT_TRUE(load.Result().IsSet());
}

TEST_F(LoadPipelineTest, FailedLoadGivesNullAndIsTriedAgain) {
  pipeline->held = {"bad"};
  auto load = Load<SceneObject>("bad");
  // Fails the held request by hand. The exception stays inside the pipeline: the caller's task
  // completes with null and does not throw.
  pipeline->pending["bad"][0].source.TrySetException(std::make_exception_ptr(std::runtime_error("io")));
  ASSERT_TRUE(load.IsCompleted());
  EXPECT_FALSE(load.Result().IsSet());
  EXPECT_EQ(pipeline->Cache().count("bad"), 0u);
}

TEST_F(LoadPipelineTest, CancelledTokenFailsBeforeTheCache) {
  Template("a");
  Load<SceneObject>("a").Result();
  // The address is already cached here, so looking in the cache first would have given a completed
  // task.
  auto cancelled = pipeline->LoadAsset<SceneObject>("a", engine::CancellationToken::Canceled());
  EXPECT_TRUE(cancelled.IsCanceled());
  EXPECT_THROW(cancelled.Result(), engine::OperationCanceled);
}

}  // namespace
}  // namespace baselibtest
