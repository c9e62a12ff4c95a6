// LRU cache get/put against a plain hash map plus list splice written inline.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <list>
#include <unordered_map>
#include <utility>
#include <vector>

#include "baselib/lru/LruCache.h"

namespace {

constexpr int kCapacity = 1000;

// A linear congruential generator on wrapping 32-bit arithmetic, so a seed gives both rivals the
// same keys. The low eight bits are dropped because they repeat soonest. Seed 7 with range 1000
// first gives x = 1025555898, shifted 4006077, key 77. The range must not be zero.
std::vector<int> Keys(int count, int range, std::uint32_t seed) {
  std::vector<int> keys(static_cast<std::size_t>(count));
  std::uint32_t x = seed;
  for (auto& k : keys) {
    x = x * 1664525u + 1013904223u;
    k = static_cast<int>((x >> 8) % static_cast<std::uint32_t>(range));
  }
  return keys;
}

// The baseline: map from key to list position, list from eldest to newest.
struct InlineLru {
  // Each node carries its key too, so that eviction can find the index entry of the front node.
  std::list<std::pair<int, int>> order;
  std::unordered_map<int, std::list<std::pair<int, int>>::iterator> index;

  int Get(int key) {
    auto it = index.find(key);
    if (it == index.end()) return 0;
    // Splicing relinks the node without allocating and keeps its iterator valid, so the index
    // needs no update.
    order.splice(order.end(), order, it->second);
    return it->second->second;
  }
  void Put(int key, int value) {
    auto it = index.find(key);
    if (it != index.end()) {
      it->second->second = value;
      order.splice(order.end(), order, it->second);
      return;
    }
    order.emplace_back(key, value);
    index.emplace(key, std::prev(order.end()));
    if (static_cast<int>(index.size()) > kCapacity) {
      // The index entry goes first, as its key is read from the node that pop_front destroys.
      index.erase(order.front().first);
      order.pop_front();
    }
  }
};

using Cache = Qarn::Inst::LruCache::LruCache<int, int>;

// Leaves keys 0 to 999 present with 0 the eldest, so keys drawn below kCapacity always hit.
void Fill(Cache& c) {
  for (int k = 0; k < kCapacity; ++k) c.Put(k, k);
}
void Fill(InlineLru& c) {
  for (int k = 0; k < kCapacity; ++k) c.Put(k, k);
}

void BM_LruCacheGetHit(benchmark::State& state) {
  Cache cache(kCapacity);
  Fill(cache);
  auto keys = Keys(4096, kCapacity, 7);
  std::size_t i = 0;
  for (auto _ : state) {
    // The mask wraps the counter over the 4096 keys without a division; it works because 4096 is a
    // power of two.
    benchmark::DoNotOptimize(cache.Get(keys[i++ & 4095]));
  }
}
BENCHMARK(BM_LruCacheGetHit);

void BM_InlineGetHit(benchmark::State& state) {
  InlineLru cache;
  Fill(cache);
  auto keys = Keys(4096, kCapacity, 7);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(cache.Get(keys[i++ & 4095]));
  }
}
BENCHMARK(BM_InlineGetHit);

void BM_LruCachePutPresent(benchmark::State& state) {
  Cache cache(kCapacity);
  Fill(cache);
  auto keys = Keys(4096, kCapacity, 11);
  std::size_t i = 0;
  for (auto _ : state) {
    int k = keys[i++ & 4095];
    benchmark::DoNotOptimize(cache.Put(k, k));
  }
}
BENCHMARK(BM_LruCachePutPresent);

void BM_InlinePutPresent(benchmark::State& state) {
  InlineLru cache;
  Fill(cache);
  auto keys = Keys(4096, kCapacity, 11);
  std::size_t i = 0;
  for (auto _ : state) {
    int k = keys[i++ & 4095];
    cache.Put(k, k);
    // This Put returns nothing to hold on to, so the barrier makes the compiler treat its writes
    // as seen.
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_InlinePutPresent);

// Every put is a new key into a full cache: one eviction each.
void BM_LruCachePutEvict(benchmark::State& state) {
  Cache cache(kCapacity);
  Fill(cache);
  // The first key not yet present: putting 1000 evicts 0, putting 1001 evicts 1.
  int next = kCapacity;
  for (auto _ : state) {
    benchmark::DoNotOptimize(cache.Put(next, next));
    ++next;
  }
}
BENCHMARK(BM_LruCachePutEvict);

void BM_InlinePutEvict(benchmark::State& state) {
  InlineLru cache;
  Fill(cache);
  int next = kCapacity;
  for (auto _ : state) {
    cache.Put(next, next);
    ++next;
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_InlinePutEvict);

}  // namespace
