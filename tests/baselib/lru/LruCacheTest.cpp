/*
 * Drives a size-limited cache through a subclass that logs evictions and lets a test swap in
 * weights, creation and a failing handler. Most behaviour is a table: each case runs its actions
 * on a fresh cache, then the remaining order, the evicted keys and all six counters are compared.
 * The separate tests after the table cover stepwise emptying, the text form, errors raised midway,
 * handlers that store again during a trim, and snapshots. Counters are compared in full, so an
 * operation that counts something extra fails its case.
 */
#include "baselib/lru/LruCache.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Qarn::Inst::LruCache {
namespace {

using Value = std::optional<int>;

// Records every eviction in order; optional weights, creation and a throwing handler.
class RecordingCache : public LruCache<std::string, Value> {
 public:
  using LruCache::LruCache;
  std::vector<std::string> evicted;
  // While this is empty the base weight applies, which is one for each entry in these tests. Set
  // it before storing: an entry's weight is added on the store and taken off on removal, and the
  // two must agree.
  std::function<int(const std::string&, const Value&)> weigh;
  // While this is empty the base Create answers a miss with null.
  std::function<Value(const std::string&)> make;
  std::string throwOn;

  // Walks the inner dictionary directly, so taking the order moves no entry and counts no hit.
  std::vector<std::string> Order() {
    std::vector<std::string> keys;
    for (auto e = Map().GetEnumerator(); e.MoveNext();) keys.push_back(e.Current().first);
    return keys;
  }

 protected:
  // The key is recorded before the base call and the throw, so an eviction whose handler fails
  // still appears in the log.
  void EntryEvicted(const std::string& key, const Value& value) override {
    evicted.push_back(key);
    LruCache::EntryEvicted(key, value);
    if (key == throwOn) throw std::runtime_error("handler failed");
  }
  int SizeOf(const std::string& key, const Value& value) override {
    return weigh ? weigh(key, value) : LruCache::SizeOf(key, value);
  }
  Value Create(const std::string& key) override { return make ? make(key) : LruCache::Create(key); }
};

// The initialiser in Of is positional, so its calls must keep the order of these fields.
struct Counters {
  int size, puts, creates, evictions, hits, misses;
  friend bool operator==(const Counters&, const Counters&) = default;
};
// GoogleTest finds this by argument-dependent lookup; without it a failed comparison would print
// raw bytes.
void PrintTo(const Counters& c, std::ostream* os) {
  *os << "{size " << c.size << ", puts " << c.puts << ", creates " << c.creates << ", evictions " << c.evictions
      << ", hits " << c.hits << ", misses " << c.misses << "}";
}
Counters Of(const RecordingCache& c) {
  return {c.Size(), c.PutCount(), c.CreateCount(), c.EvictionCount(), c.HitCount(), c.MissCount()};
}

struct CacheCase {
  // Becomes part of the generated test name, so it must be unique and use only letters, digits and
  // underscores.
  const char* name;
  int maxSize;
  std::function<void(RecordingCache&)> act;
  std::vector<std::string> order;    // remaining entries, eldest first
  std::vector<std::string> evicted;  // in eviction order
  Counters counters;
};

void PrintTo(const CacheCase& c, std::ostream* os) { *os << c.name; }

class LruCacheCases : public ::testing::TestWithParam<CacheCase> {};

TEST_P(LruCacheCases, EvictionOrderAndCounters) {
  const auto& c = GetParam();
  RecordingCache cache(c.maxSize);
  c.act(cache);
  EXPECT_EQ(cache.Order(), c.order);
  EXPECT_EQ(cache.evicted, c.evicted);
  EXPECT_EQ(Of(cache), c.counters);
}

// Values follow the position in the list, starting at 1 on each call, so A, B, C get 1, 2, 3.
void PutAll(RecordingCache& c, std::initializer_list<const char*> keys) {
  int v = 0;
  for (const char* k : keys) c.Put(k, ++v);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LruCacheCases,
    ::testing::Values(
        CacheCase{.name = "ReadEntrySurvivesTheNextOverflow",
                  .maxSize = 3,
                  .act =
                      [](RecordingCache& c) {
                        // The read turns A, B, C into B, C, A. Storing D makes the size 4, one
                        // over the limit, so B goes and C, A, D remain.
                        PutAll(c, {"A", "B", "C"});
                        EXPECT_EQ(c.Get("A"), 1);
                        c.Put("D", 4);
                      },
                  .order = {"C", "A", "D"},
                  .evicted = {"B"},
                  .counters = {.size = 3, .puts = 4, .creates = 0, .evictions = 1, .hits = 1, .misses = 0}},
        CacheCase{.name = "MissWithDefaultCreateStoresNothing",
                  .maxSize = 3,
                  .act =
                      [](RecordingCache& c) {
                        PutAll(c, {"A"});
                        // Create is called and counted even though it yields null. Nothing is
                        // stored, so the size and the put count stay at 1.
                        EXPECT_EQ(c.Get("Z"), std::nullopt);
                      },
                  .order = {"A"},
                  .evicted = {},
                  .counters = {.size = 1, .puts = 1, .creates = 1, .evictions = 0, .hits = 0, .misses = 1}},
        CacheCase{.name = "PutOfPresentKeyReturnsOldAndMakesItNewest",
                  .maxSize = 3,
                  .act =
                      [](RecordingCache& c) {
                        PutAll(c, {"A", "B"});
                        // Replacing counts as a third put, but the size stays 2 and the old value
                        // is not reported as evicted.
                        EXPECT_EQ(c.Put("A", 9), 1);
                        // Reading through the inner dictionary leaves the hit count at 0.
                        EXPECT_EQ(c.Map().Item("A"), 9);
                      },
                  .order = {"B", "A"},
                  .evicted = {},
                  .counters = {.size = 2, .puts = 3, .creates = 0, .evictions = 0, .hits = 0, .misses = 0}},
        CacheCase{.name = "PutOfNullRemovesTheKey",
                  .maxSize = 3,
                  .act =
                      [](RecordingCache& c) {
                        PutAll(c, {"A", "B"});
                        // Storing null still counts as a put. The key leaves and the size drops to
                        // 1, yet this is a removal and not an eviction.
                        EXPECT_EQ(c.Put("A", std::nullopt), 1);
                      },
                  .order = {"B"},
                  .evicted = {},
                  .counters = {.size = 1, .puts = 3, .creates = 0, .evictions = 0, .hits = 0, .misses = 0}},
        CacheCase{.name = "RemoveCountsHitsAndMisses",
                  .maxSize = 3,
                  .act =
                      [](RecordingCache& c) {
                        PutAll(c, {"A", "B"});
                        // Remove counts like a lookup: a hit when the key is present, a miss when
                        // it is absent.
                        EXPECT_EQ(c.Remove("A"), 1);
                        EXPECT_EQ(c.Remove("A"), std::nullopt);
                      },
                  .order = {"B"},
                  .evicted = {},
                  .counters = {.size = 1, .puts = 2, .creates = 0, .evictions = 0, .hits = 1, .misses = 1}},
        CacheCase{.name = "SetMaxSizeWaitsForTheNextStore",
                  .maxSize = 4,
                  .act =
                      [](RecordingCache& c) {
                        PutAll(c, {"A", "B", "C", "D"});
                        // Lowering the limit evicts nothing by itself. The hit on B gives A, C, D,
                        // B, and the later miss trims to 2 by dropping A and C.
                        c.SetMaxSize(2);
                        EXPECT_EQ(c.Size(), 4);
                        EXPECT_EQ(c.Get("B"), 2);  // a hit trims nothing
                        EXPECT_EQ(c.Size(), 4);
                        c.Get("Z");  // a miss trims
                      },
                  .order = {"D", "B"},
                  .evicted = {"A", "C"},
                  .counters = {.size = 2, .puts = 4, .creates = 1, .evictions = 2, .hits = 1, .misses = 1}},
        CacheCase{.name = "MaxSizeZeroEvictsTheNewEntryLast",
                  .maxSize = 0,
                  .act =
                      [](RecordingCache& c) {
                        // The limit is raised first so that A and B can stay. Once it is back at
                        // 0, storing C brings the size to 3 and the trim runs through A and B
                        // before reaching C itself.
                        c.SetMaxSize(5);
                        PutAll(c, {"A", "B"});
                        c.SetMaxSize(0);
                        c.Put("C", 3);
                      },
                  .order = {},
                  .evicted = {"A", "B", "C"},
                  .counters = {.size = 0, .puts = 3, .creates = 0, .evictions = 3, .hits = 0, .misses = 0}},
        CacheCase{.name = "IndexerWriteAddsWithoutSizeYetIsEvictedWhenEldest",
                  .maxSize = 2,
                  .act =
                      [](RecordingCache& c) {
                        // An indexer write skips the size accounting, but eviction still subtracts
                        // a weight for the entry. The case therefore ends with three entries and a
                        // size of 2, so the size equals the entry count only when entries come in
                        // through Put or Create.
                        c.SetItem("X", 0);
                        EXPECT_EQ(c.Size(), 0);
                        PutAll(c, {"A", "B"});  // size 2: fits
                        c.Put("C", 3);          // size 3: the eldest, X, goes and takes 1 off
                      },
                  .order = {"A", "B", "C"},
                  .evicted = {"X"},
                  .counters = {.size = 2, .puts = 3, .creates = 0, .evictions = 1, .hits = 0, .misses = 0}},
        CacheCase{.name = "EvictAllEmptiesEldestFirst",
                  .maxSize = 5,
                  .act =
                      [](RecordingCache& c) {
                        PutAll(c, {"A", "B", "C"});
                        // The read moves A to the end, which is why it is evicted last.
                        c.Get("A");
                        c.EvictAll();
                      },
                  .order = {},
                  .evicted = {"B", "C", "A"},
                  .counters = {.size = 0, .puts = 3, .creates = 0, .evictions = 3, .hits = 1, .misses = 0}},
        CacheCase{.name = "CreatedValueIsStoredAndTrimmed",
                  .maxSize = 2,
                  .act =
                      [](RecordingCache& c) {
                        // The created value is the key length, 3 for ZZZ. It is stored as the
                        // newest entry and pushes the size to 3, so A goes. A created value adds
                        // to creates and not to puts.
                        c.make = [](const std::string& k) { return Value(static_cast<int>(k.size())); };
                        PutAll(c, {"A", "B"});
                        EXPECT_EQ(c.Get("ZZZ"), 3);
                      },
                  .order = {"B", "ZZZ"},
                  .evicted = {"A"},
                  .counters = {.size = 2, .puts = 2, .creates = 1, .evictions = 1, .hits = 0, .misses = 1}},
        CacheCase{.name = "WeightedEntriesEvictUntilTheyFit",
                  .maxSize = 10,
                  .act =
                      [](RecordingCache& c) {
                        // A and B together weigh 9 and fit, so the first two puts evict nothing.
                        // One heavy entry can push out several, since the trim repeats until the
                        // size is within the limit.
                        c.weigh = [](const std::string&, const Value& v) { return v.value_or(0); };
                        c.Put("A", 4);
                        c.Put("B", 5);
                        c.Put("C", 6);  // 15: A (11) then B (6)
                      },
                  .order = {"C"},
                  .evicted = {"A", "B"},
                  .counters = {.size = 6, .puts = 3, .creates = 0, .evictions = 2, .hits = 0, .misses = 0}},
        CacheCase{.name = "ZeroSizedEntriesOutliveEvictAll",
                  .maxSize = 10,
                  .act =
                      [](RecordingCache& c) {
                        // EvictAll stops once the size reaches 0. Dropping A and B takes it from 2
                        // to 0, so the weightless Z is left in place.
                        c.weigh = [](const std::string& k, const Value&) { return k == "Z" ? 0 : 1; };
                        PutAll(c, {"A", "B", "Z"});
                        c.EvictAll();
                      },
                  .order = {"Z"},
                  .evicted = {"A", "B"},
                  .counters = {.size = 0, .puts = 3, .creates = 0, .evictions = 2, .hits = 0, .misses = 0}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(LruCache, EvictAllByStepEmptiesOverSeveralCalls) {
  RecordingCache cache(10);
  PutAll(cache, {"A", "B", "C", "D", "E"});
  // The result tells whether the cache is now empty. Five entries in steps of two leave 3, then 1,
  // then 0, so only the third call is the first to return true.
  EXPECT_FALSE(cache.EvictAllByStep(2));
  EXPECT_EQ(cache.evicted, (std::vector<std::string>{"A", "B"}));
  EXPECT_FALSE(cache.EvictAllByStep(2));
  EXPECT_TRUE(cache.EvictAllByStep(2));
  EXPECT_EQ(cache.Size(), 0);
  EXPECT_EQ(cache.EvictionCount(), 5);
  // Calling it on an empty cache is allowed and reports true at once.
  EXPECT_TRUE(cache.EvictAllByStep(2));
}

TEST(LruCache, ToStringReportsTruncatedHitRate) {
  RecordingCache cache(1000);
  // With no lookups yet the rate is 0, so the division by a zero total has to be avoided.
  EXPECT_EQ(cache.ToString(), "LruCache[maxSize=1000,hits=0,misses=0,hitRate=0]");
  cache.Put("A", 1);
  cache.Get("A");
  cache.Get("X");
  // Removing an absent key adds the second miss. One hit in three lookups is 33.3 percent, cut to
  // 33.
  cache.Remove("Y");
  EXPECT_EQ(cache.ToString(), "LruCache[maxSize=1000,hits=1,misses=2,hitRate=33]");
}

TEST(LruCache, NegativeSizeRaisesAfterTheChangesMadeSoFar) {
  RecordingCache cache(10);
  cache.Put("A", 1);
  // Set after A was stored with weight 1, so only B gets the invalid weight of -1.
  cache.weigh = [](const std::string&, const Value& v) { return v == 2 ? -1 : 1; };
  EXPECT_THROW(cache.Put("B", 2), InvalidProgramError);
  // The put is counted before the weight is checked, so the count rises to 2 although B is not
  // stored and the size stays 1.
  EXPECT_EQ(cache.PutCount(), 2);
  EXPECT_EQ(cache.Size(), 1);
  EXPECT_FALSE(cache.ContainsKey("B"));
}

TEST(LruCache, ThrowingHandlerStopsTheTrimAfterTheCountedEntry) {
  RecordingCache cache(3);
  PutAll(cache, {"A", "B", "C"});
  cache.throwOn = "A";
  // With the limit at 1, storing D should drop three entries, but the handler throws on the first.
  cache.SetMaxSize(1);
  EXPECT_THROW(cache.Put("D", 4), std::runtime_error);
  EXPECT_EQ(cache.evicted, std::vector<std::string>{"A"});
  // A is already gone and counted when the exception gets out: the size went from 4 to 3. B, C and
  // D stay over the limit until another store trims.
  EXPECT_EQ(cache.EvictionCount(), 1);
  EXPECT_EQ(cache.Size(), 3);
  EXPECT_EQ(cache.Order(), (std::vector<std::string>{"B", "C", "D"}));
  cache.throwOn.clear();
  cache.Put("E", 5);  // the next store trims the rest
  EXPECT_EQ(cache.Order(), std::vector<std::string>{"E"});
}

TEST(LruCache, EventHandlersHearEveryEvictionAndMayReenter) {
  LruCache<int, std::optional<std::string>> cache(2);
  std::vector<int> heard;
  using Handler = engine::Delegate<void(int, std::optional<std::string>)>;
  cache.entryEvicted.Add(Handler::FromCallable([&](int key, std::optional<std::string> value) {
    // Logged before the nested store, so key 1 comes ahead of any eviction that store causes.
    heard.push_back(key);
    EXPECT_EQ(value, std::to_string(key));
    // Storing 3 evicts 1, and this store brings the size back to 3, so 2 must go as well. The
    // cache ends with 3 and 10, and the limit holds despite the nested call.
    if (key == 1) cache.Put(10, "10");  // a store from inside the trim
  }));
  // Added and then removed again; a -1 in the log would show that it was still being called.
  auto removed = Handler::FromCallable([&](int, std::optional<std::string>) { heard.push_back(-1); });
  cache.entryEvicted.Add(removed);
  EXPECT_TRUE(cache.entryEvicted.Remove(removed));
  for (int k = 1; k <= 3; ++k) cache.Put(k, std::to_string(k));
  EXPECT_EQ(heard, (std::vector<int>{1, 2}));
  EXPECT_EQ(cache.Size(), 2);
  EXPECT_TRUE(cache.ContainsKey(3));
  EXPECT_TRUE(cache.ContainsKey(10));
}

TEST(LruCache, SnapshotCopiesWithoutTouchingOrderOrCounters) {
  RecordingCache cache(5);
  PutAll(cache, {"A", "B"});
  // The copy is a separate container. The order and counter checks below must come before the
  // indexer read, which moves A.
  auto copy = cache.Snapshot();
  EXPECT_EQ(copy.size(), 2u);
  EXPECT_EQ(copy.at("A"), 1);
  EXPECT_EQ(cache.Order(), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(Of(cache), (Counters{2, 2, 0, 0, 0, 0}));
  EXPECT_TRUE(cache.ContainsValue(2));
  EXPECT_EQ(cache.Item("A"), 1);  // the indexer read is an access without counters
  EXPECT_EQ(cache.Order(), (std::vector<std::string>{"B", "A"}));
  EXPECT_EQ(cache.HitCount(), 0);
}

}  // namespace
}  // namespace Qarn::Inst::LruCache
