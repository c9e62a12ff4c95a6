#pragma once
// Recycled scene objects kept for reuse: an LRU cache from instance id to object plus one FIFO
// queue of ids per address. When the cache overflows, the least recently pooled objects are
// destroyed.

#include <deque>
#include <string>
#include <unordered_map>

#include "baselib/inst/InstantiateUtilities.h"
#include "baselib/lru/LruCache.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace Qarn::Inst {

class InstPool {
 public:
  static constexpr int lruCapacity = 1000;

  InstPool();
  InstPool(const InstPool&) = delete;
  InstPool& operator=(const InstPool&) = delete;

  // The cache's SetMaxSize; nothing is evicted until the next Put.
  void SetLruCapacity(int capacity) { lruCache.SetMaxSize(capacity); }

  // Pools a live object under the address, once.
  void Put(const engine::Ref<engine::Object>& object, const std::string& address);

  // The first live object pooled under the address, taken out and converted by Try<T>.
  template <class T>
  engine::Ref<T> Get(const std::string& address) {
    auto it = addressIdDict.find(address);
    if (it == addressIdDict.end()) return {};
    engine::Ref<engine::Object> found;
    while (!it->second.empty() && !found) {
      int id = it->second.front();
      it->second.pop_front();
      found = lruCache.Remove(id);
    }
    return InstantiateUtilities::Try<T>(found.IsAlive() ? found : engine::Ref<engine::Object>());
  }

  // The cache's eviction handler: destroys the object and drops its id from its address queue.
  void LruEntryEvicted(int id, engine::Ref<engine::Object> object);

  // Destroys every pooled object and forgets every address.
  void Clear();
  // Evicts stepSize objects; true on the call that leaves the pool empty.
  bool ClearByStep(int stepSize);

  const LruCache::LruCache<int, engine::Ref<engine::Object>>& Cache() const { return lruCache; }
  const std::unordered_map<std::string, std::deque<int>>& AddressIds() const { return addressIdDict; }

 private:
  LruCache::LruCache<int, engine::Ref<engine::Object>> lruCache;
  std::unordered_map<std::string, std::deque<int>> addressIdDict;
};

}  // namespace Qarn::Inst
