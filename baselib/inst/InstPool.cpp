/*
 * Pairs an LRU cache of objects with a queue of ids per address and keeps the two in step. Put
 * fills both, and the cache's eviction event runs LruEntryEvicted, which destroys the scene object
 * and then takes its id out of the queue.
 */
#include "baselib/inst/InstPool.h"

#include "engine/core/Delegate.h"
#include "engine/log/Debug.h"

namespace Qarn::Inst {

InstPool::InstPool() : lruCache(lruCapacity) {
  lruCache.entryEvicted.Add(
      engine::Delegate<void(int, engine::Ref<engine::Object>)>(this, &InstPool::LruEntryEvicted));
}

void InstPool::Put(const engine::Ref<engine::Object>& object, const std::string& address) {
  if (!object) return;
  int id = object.Id();
  // An object already pooled returns here, before its id could enter a queue a second time.
  if (lruCache.ContainsKey(id)) return;
  addressIdDict[address].push_back(id);
  lruCache.Put(id, object);
}

void InstPool::LruEntryEvicted(int id, engine::Ref<engine::Object> object) {
  if (!object) return;
  auto so = InstantiateUtilities::sceneObject(object);
  std::string name = so ? so->Name() : object->Name();
  if (so) engine::Destroy(*so);
  auto it = addressIdDict.find(name);
  if (it == addressIdDict.end() || id == 0) return;
  auto& queue = it->second;
  while (!queue.empty()) {
    int front = queue.front();
    queue.pop_front();
    if (front == id) return;
  }
  engine::Debug::LogError("cache pool evict error");
}

void InstPool::Clear() {
  lruCache.EvictAll();
  addressIdDict.clear();
}

bool InstPool::ClearByStep(int stepSize) {
  bool done = lruCache.EvictAllByStep(stepSize);
  engine::Debug::LogError("ClearByStep remains:" + std::to_string(lruCache.Size()));
  // Until the cache is empty the queues must stay, because Get finds the remaining objects through
  // them.
  if (done) addressIdDict.clear();
  return done;
}

}  // namespace Qarn::Inst
