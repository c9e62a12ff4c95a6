/*
 * The template is loaded once, and each instance's reference then moves between usingObjects and
 * idleObjects. Objects destroyed while idle stay queued until Acquire meets them and Usable
 * rejects them.
 */
#include "game/shell/MonoReferencePool.h"

#include <vector>

#include "engine/log/Debug.h"
#include "game/shell/AssetUtils.h"

bool MonoReferencePool::Usable(const engine::Ref<MonoReferenceObject>& entry) {
  const MonoReferenceObject* object = entry.Get();
  return object != nullptr && !object->IsDestroyPending();
}

engine::Ref<engine::SceneObject> MonoReferencePool::NewInstance() {
  if (!template_) template_ = AssetUtils::XLoad<engine::Prefab>(assetPath);
  if (!template_) {
    engine::Debug::Log("对象池加载资源为空, assetPath==" + assetPath);
    return {};
  }
  return engine::Instantiate(*template_);
}

void MonoReferencePool::Release(MonoReferenceObject* go) {
  if (go == nullptr) return;
  auto it = usingObjects.find(go->Id());
  // A second Release finds no entry here, so an object can't be queued twice and handed to two
  // users.
  if (it == usingObjects.end()) return;
  idleObjects.push_back(std::move(it->second));
  usingObjects.erase(it);
}

void MonoReferencePool::ReleaseAll() {
  if (usingObjects.empty()) return;
  // The ids are copied first and looked up again, so no iterator is held across an erase.
  std::vector<engine::InstanceId> handedOut;
  handedOut.reserve(usingObjects.size());
  for (const auto& entry : usingObjects) handedOut.push_back(entry.first);
  for (const engine::InstanceId id : handedOut) {
    auto it = usingObjects.find(id);
    if (it == usingObjects.end()) continue;
    idleObjects.push_back(std::move(it->second));
    usingObjects.erase(it);
  }
}
