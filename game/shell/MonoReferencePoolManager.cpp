/*
 * Calls are routed to a pool by its asset address. Only GetPool makes pools, so releasing an
 * object with an unknown path leaves no empty pool behind.
 */
#include "game/shell/MonoReferencePoolManager.h"

MonoReferencePool& MonoReferencePoolManager::GetPool(const std::string& path) {
  auto it = dicPool.find(path);
  if (it == dicPool.end()) it = dicPool.emplace(path, std::make_unique<MonoReferencePool>(path)).first;
  return *it->second;
}

MonoReferencePool* MonoReferencePoolManager::FindPool(std::string_view path) {
  auto it = dicPool.find(path);
  return it == dicPool.end() ? nullptr : it->second.get();
}

void MonoReferencePoolManager::Release(MonoReferenceObject* go) {
  if (go == nullptr) return;
  // Changing referencePath while an object is out would leave it in its real pool's usingObjects.
  if (MonoReferencePool* pool = FindPool(go->referencePath)) pool->Release(go);
}

void MonoReferencePoolManager::ReleaseAll() {
  for (auto& [path, pool] : dicPool) pool->ReleaseAll();
}
