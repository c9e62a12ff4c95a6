#include "engine/scene/SceneLoader.h"

#include <utility>

#include "engine/core/GuardedCall.h"
#include "engine/log/Debug.h"
#include "engine/scene/SceneWorld.h"

namespace engine {

bool SceneLoader::Register(std::string name, int index, std::function<void()> builder) {
  if (FindByName(name)) {
    Debug::LogError("Scene '" + name + "' is already registered");
    return false;
  }
  if (index >= 0 && FindByIndex(index)) {
    Debug::LogError("Scene index " + std::to_string(index) + " is already registered");
    return false;
  }
  scenes_.push_back({{std::move(name), index}, std::move(builder)});
  return true;
}

bool SceneLoader::IsRegistered(std::string_view name) const {
  return FindByName(name) != nullptr;
}

const SceneLoader::Entry* SceneLoader::FindByName(std::string_view name) const {
  for (const Entry& e : scenes_)
    if (e.info.name == name) return &e;
  return nullptr;
}

const SceneLoader::Entry* SceneLoader::FindByIndex(int index) const {
  for (const Entry& e : scenes_)
    if (e.info.index == index) return &e;
  return nullptr;
}

bool SceneLoader::RequestLoad(std::string_view name) {
  const Entry* e = FindByName(name);
  if (!e) {
    Debug::LogError("Scene '" + std::string(name) + "' is not registered");
    return false;
  }
  pending_ = static_cast<std::size_t>(e - scenes_.data());
  return true;
}

bool SceneLoader::RequestLoad(int index) {
  const Entry* e = FindByIndex(index);
  if (!e) {
    Debug::LogError("Scene '" + std::to_string(index) + "' is not registered");
    return false;
  }
  pending_ = static_cast<std::size_t>(e - scenes_.data());
  return true;
}

void SceneLoader::ApplyPending() {
  if (!pending_) return;
  const std::size_t slot = *pending_;
  pending_.reset();
  const Entry entry = scenes_[slot];  // a builder may register more scenes
  Apply(entry);
}

bool SceneLoader::LoadNow(std::string_view name) {
  const Entry* e = FindByName(name);
  if (!e) {
    Debug::LogError("Scene '" + std::string(name) + "' is not registered");
    return false;
  }
  const Entry entry = *e;
  Apply(entry);
  return true;
}

void SceneLoader::Apply(const Entry& entry) {
  world_.DestroySceneRoots();
  active_ = entry.info;
  world_.BeginBuild();
  if (entry.builder) GuardedCall(entry.builder);
  world_.EndBuild();
  const SceneInfo info = active_;
  GuardedCall([&] { loaded_.Invoke(info); });
  if (!firstLoadDone_) {
    firstLoadDone_ = true;
    std::vector<std::function<void()>> hooks = std::move(runOnce_);
    runOnce_.clear();
    for (auto& fn : hooks) GuardedCall(fn);
  }
}

void SceneLoader::RunAfterFirstSceneLoad(std::function<void()> fn) {
  if (!fn) return;
  if (firstLoadDone_) {
    GuardedCall(fn);
    return;
  }
  runOnce_.push_back(std::move(fn));
}

}  // namespace engine
