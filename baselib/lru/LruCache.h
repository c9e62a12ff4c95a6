#pragma once
// Size-bounded cache with least-recently-used eviction over an access-ordered dictionary. Every
// entry weighs SizeOf (1 by default); whenever a store makes Size exceed MaxSize the eldest
// entries are evicted until it fits, each reported through EntryEvicted.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "baselib/inst/InvalidProgramError.h"
#include "baselib/inst/IsNullValue.h"
#include "baselib/lru/OrderedDictionary.h"
#include "engine/core/Event.h"

namespace Qarn::Inst::LruCache {

template <class TKey, class TValue, class Hash = std::hash<TKey>, class KeyEqual = std::equal_to<TKey>>
class LruCache {
 public:
  using Dictionary = OrderedDictionary<TKey, TValue, Hash, KeyEqual>;

  explicit LruCache(int maxSize) : MaxSize_(maxSize), _map(true) {}
  virtual ~LruCache() = default;
  LruCache(const LruCache&) = delete;
  LruCache& operator=(const LruCache&) = delete;

  Dictionary& Map() { return _map; }

  int Size() const { return Size_; }
  int MaxSize() const { return MaxSize_; }
  int PutCount() const { return PutCount_; }
  int CreateCount() const { return CreateCount_; }
  int EvictionCount() const { return EvictionCount_; }
  int HitCount() const { return HitCount_; }
  int MissCount() const { return MissCount_; }

  // Raised by the base EntryEvicted with the evicted key and value.
  engine::Event<TKey, TValue> entryEvicted;

  // Copy of every entry, filled eldest to newest; order and counters untouched.
  std::unordered_map<TKey, TValue, Hash, KeyEqual> Snapshot() {
    std::unordered_map<TKey, TValue, Hash, KeyEqual> copy;
    for (auto e = _map.GetEnumerator(); e.MoveNext();) copy.insert_or_assign(e.Current().first, e.Current().second);
    return copy;
  }

  // Indexer read and write: the dictionary's own; no counters, no size, no trim.
  TValue Item(const TKey& key) { return _map.Item(key); }
  void SetItem(const TKey& key, TValue value) { _map.SetItem(key, std::move(value)); }

  void SetMaxSize(int maxSize) { MaxSize_ = maxSize; }
  bool ContainsKey(const TKey& key) const { return _map.ContainsKey(key); }
  bool ContainsValue(const TValue& value) const { return _map.ContainsValue(value); }

  TValue Get(const TKey& key) {
    TValue value{};
    if (_map.TryGetValue(key, value)) {
      Increment(HitCount_);
      return value;
    }
    Increment(MissCount_);
    value = Create(key);
    Increment(CreateCount_);
    if (!IsNullValue(value)) {
      Add(Size_, SafeSizeOf(key, value));
      _map.SetItem(key, value);
    }
    TrimToSize(MaxSize_);
    return value;
  }

  // Stores the value as the newest entry; returns the previous value, or null.
  TValue Put(const TKey& key, TValue value) {
    Increment(PutCount_);
    if (!IsNullValue(value)) Add(Size_, SafeSizeOf(key, value));
    TValue previous{};
    if (_map.TryGetValue(key, previous)) Add(Size_, -SafeSizeOf(key, previous));
    _map.SetItem(key, std::move(value));
    TrimToSize(MaxSize_);
    return previous;
  }

  // Removes the key's entry and returns its value; null when absent.
  TValue Remove(const TKey& key) {
    TValue previous{};
    if (_map.TryGetValue(key, previous)) {
      _map.Remove(key);
      Add(Size_, -SafeSizeOf(key, previous));
      Increment(HitCount_);
      return previous;
    }
    Increment(MissCount_);
    return TValue{};
  }

  void EvictAll() { TrimToSize(0); }

  // Evicts up to stepSize of size; true when the cache is empty (by size) afterwards.
  bool EvictAllByStep(int stepSize) {
    std::int64_t target = std::max<std::int64_t>(0, std::int64_t{Size_} - stepSize);
    TrimToSize(static_cast<int>(std::min<std::int64_t>(target, std::numeric_limits<int>::max())));
    return Size_ <= 0;
  }

  virtual std::string ToString() const {
    std::int64_t accesses = std::int64_t{HitCount_} + MissCount_;
    std::int64_t hitRate = accesses != 0 ? 100 * std::int64_t{HitCount_} / accesses : 0;
    return "LruCache[maxSize=" + std::to_string(MaxSize_) + ",hits=" + std::to_string(HitCount_) +
           ",misses=" + std::to_string(MissCount_) + ",hitRate=" + std::to_string(hitRate) + "]";
  }

  // Evicts eldest entries until Size <= maxSize or nothing is left.
  void TrimToSize(int maxSize) {
    if (Size_ <= maxSize) return;
    auto e = _map.GetEnumerator();
    while (Size_ > maxSize) {
      if (_map.Count() == 0 || !e.MoveNext()) break;
      TKey key = e.Current().first;
      TValue value = e.Current().second;
      _map.Remove(key);
      Add(Size_, -SafeSizeOf(key, value));
      Increment(EvictionCount_);
      EntryEvicted(key, value);
    }
  }

  int SafeSizeOf(const TKey& key, const TValue& value) {
    int size = SizeOf(key, value);
    if (size < 0) throw InvalidProgramError();
    return size;
  }

 protected:
  // The value to store for a missed key; null by default.
  virtual TValue Create(const TKey&) { return TValue{}; }
  // Called once per evicted entry after it has left the cache.
  virtual void EntryEvicted(const TKey& key, const TValue& value) {
    if (!entryEvicted.Empty()) entryEvicted.Invoke(key, value);
  }
  virtual int SizeOf(const TKey&, const TValue&) { return 1; }

 private:
  // Signed 32-bit fields wrap like the counters they model, without undefined behaviour.
  static void Add(int& field, int delta) {
    field = static_cast<int>(static_cast<std::uint32_t>(field) + static_cast<std::uint32_t>(delta));
  }
  static void Increment(int& field) { Add(field, 1); }

  int Size_ = 0;
  int MaxSize_;
  int PutCount_ = 0;
  int CreateCount_ = 0;
  int EvictionCount_ = 0;
  int HitCount_ = 0;
  int MissCount_ = 0;
  Dictionary _map;
};

}  // namespace Qarn::Inst::LruCache
