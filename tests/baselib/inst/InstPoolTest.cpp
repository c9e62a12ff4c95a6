/*
 * Tests an object pool that combines two structures: a queue of object ids per address, and a
 * least-recently-used cache from id to object. Put adds to both and Get walks the queue from the
 * front, looking each id up in the cache. The two must stay in step, so most tests compare the
 * queue with the cache's size or counters after an eviction, a lookup or a clear. Destroying
 * pooled objects takes effect at the next engine step.
 */
#include "baselib/inst/InstPool.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "tests/baselib/support/InstFixtures.h"

namespace baselibtest {
namespace {

using Qarn::Inst::InstPool;
using engine::Ref;

class InstPoolTest : public InstTest {
 protected:
  // Looks the address up with find, so that asking for an unknown one gives an empty queue and
  // leaves the pool unchanged.
  std::deque<int> Queue(const std::string& address) {
    auto it = pool.AddressIds().find(address);
    return it == pool.AddressIds().end() ? std::deque<int>{} : it->second;
  }
  InstPool pool;
};

TEST_F(InstPoolTest, PutPoolsALiveObjectOnce) {
  auto a = Make("a");
  pool.Put(Obj(a), "a");
  pool.Put(Obj(a), "a");
  pool.Put({}, "a");
  auto dead = Make("dead");
  engine::DestroyImmediate(*dead);
  pool.Put(Obj(dead), "a");
  // The repeated, null and destroyed objects are all turned away before they reach the queue or
  // the put counter.
  EXPECT_EQ(Queue("a"), std::deque<int>{a.Id()});
  EXPECT_EQ(pool.Cache().Size(), 1);
  EXPECT_EQ(pool.Cache().PutCount(), 1);
}

TEST_F(InstPoolTest, OverflowDestroysTheEldestAndGetTakesTheNextInLine) {
  pool.SetLruCapacity(2);
  // The objects are named after their address, because an eviction finds the queue through the
  // object's name.
  auto a = Make("u"), b = Make("u"), c = Make("u");
  for (auto& o : {a, b, c}) pool.Put(Obj(o), "u");
  EXPECT_TRUE(a->IsDestroyPending());
  engine.Step();
  EXPECT_FALSE(a);
  // The eviction also took a's id off the queue, so Get does not meet it and returns b first.
  EXPECT_EQ(Queue("u"), (std::deque<int>{b.Id(), c.Id()}));
  EXPECT_EQ(pool.Get<engine::SceneObject>("u"), b);
  EXPECT_EQ(Queue("u"), std::deque<int>{c.Id()});
  EXPECT_TRUE(b);  // handed out, not destroyed
  EXPECT_FALSE(engine.Logs().Contains(engine::LogLevel::Error, "cache pool evict error"));
}

TEST_F(InstPoolTest, GetCountsEachQueuedIdAndUnknownAddressesTouchNothing) {
  EXPECT_FALSE(pool.Get<engine::SceneObject>("never").IsSet());
  EXPECT_EQ(pool.Cache().HitCount() + pool.Cache().MissCount(), 0);

  // Ids the cache no longer has: one miss each; the queue is emptied.
  auto a = Make("s"), b = Make("s");
  pool.Put(Obj(a), "s");
  pool.Put(Obj(b), "s");
  // Cache() gives const access; casting it away is defined behaviour because the pool itself is
  // not const.
  auto& cache = const_cast<Qarn::Inst::LruCache::LruCache<int, Ref<engine::Object>>&>(pool.Cache());
  cache.SetItem(a.Id(), {});  // dropped from the cache behind the queue's back
  cache.SetItem(b.Id(), {});
  EXPECT_FALSE(pool.Get<engine::SceneObject>("s").IsSet());
  EXPECT_TRUE(Queue("s").empty());
  EXPECT_EQ(pool.Cache().MissCount(), 2);

  // Still pooled but destroyed meanwhile: a hit that counts as not found.
  auto c = Make("t"), d = Make("t");
  pool.Put(Obj(c), "t");
  pool.Put(Obj(d), "t");
  engine::DestroyImmediate(*c);
  EXPECT_EQ(pool.Get<engine::SceneObject>("t"), d);
  // One hit is the destroyed c, which Get passes over, and the other is d.
  EXPECT_EQ(pool.Cache().HitCount(), 2);
}

TEST_F(InstPoolTest, GetOfAComponentTypeTakesTheObjectOutEitherWay) {
  auto withMarker = Make("m");
  withMarker->AddComponent<Marker>();
  auto plain = Make("m");
  pool.Put(Obj(withMarker), "m");
  pool.Put(Obj(plain), "m");
  EXPECT_EQ(pool.Get<IMarked>("m")->Mark(), 7);
  // The object leaves the pool before its type is checked, so a failed request still removes it;
  // it is not destroyed.
  EXPECT_FALSE(pool.Get<Marker>("m").IsSet());  // no Marker: null, but taken out
  EXPECT_TRUE(Queue("m").empty());
  EXPECT_EQ(pool.Cache().Size(), 0);
  EXPECT_TRUE(plain);
}

TEST_F(InstPoolTest, ClearByStepLogsWhatRemains) {
  for (int i = 0; i < 25; ++i) pool.Put(Obj(Make("c")), "c");
  // Each call removes up to 10 objects and returns true once none remain: 25 becomes 15, then 5,
  // then 0.
  EXPECT_FALSE(pool.ClearByStep(10));
  EXPECT_FALSE(pool.ClearByStep(10));
  EXPECT_TRUE(pool.ClearByStep(10));
  for (const char* text : {"ClearByStep remains:15", "ClearByStep remains:5", "ClearByStep remains:0"})
    EXPECT_TRUE(engine.Logs().Contains(engine::LogLevel::Error, text)) << text;
  EXPECT_TRUE(pool.AddressIds().empty());
  engine.Step();
  EXPECT_FALSE(engine::SceneObject::Find("c").IsSet());
}

TEST_F(InstPoolTest, ClearDestroysEverything) {
  auto a = Make("x"), b = Make("y");
  pool.Put(Obj(a), "x");
  pool.Put(Obj(b), "y");
  pool.Clear();
  engine.Step();
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);
  EXPECT_TRUE(pool.AddressIds().empty());
}

TEST_F(InstPoolTest, RenamedObjectIsLookedUpUnderItsNewName) {
  auto a = Make("old"), b = Make("new");
  pool.Put(Obj(a), "old");
  pool.Put(Obj(b), "new");
  // The name decides which queue an eviction searches, so a pooled object has to keep the name it
  // was put under for queue and cache to agree.
  a->SetName("new");
  pool.SetLruCapacity(1);
  pool.Put(Obj(Make("z")), "z");  // evicts a (under "new": the queue runs empty), then b
  EXPECT_TRUE(engine.Logs().Contains(engine::LogLevel::Error, "cache pool evict error"));
  EXPECT_EQ(Queue("old"), std::deque<int>{a.Id()});  // a's id stays in its old queue
  engine.Step();
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);
  EXPECT_FALSE(pool.Get<engine::SceneObject>("old").IsSet());  // a miss for it, then nothing
}

}  // namespace
}  // namespace baselibtest
