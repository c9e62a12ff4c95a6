/*
 * Keeps the registered scene builders and turns load and unload requests into changes of the scene
 * world. A load request is checked at once but waits in pending_ until ApplyPending runs the
 * builder between BeginBuild and EndBuild. An unload request asks for the destruction of the
 * scene's roots at once, and its callback runs from a later ApplyPending when the last of them is
 * dead. A single load replaces the scene roots and forgets the additive scenes, while an additive
 * load records the roots that its build added.
 */
#include "engine/scene/SceneLoader.h"

#include <algorithm>
#include <utility>

#include "engine/core/GuardedCall.h"
#include "engine/log/Debug.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"
#include "engine/scene/Transform.h"

namespace engine {

bool SceneLoader::Register(std::string name, int index, std::function<void()> builder) {
  if (FindByName(name)) {
    Debug::LogError("Scene '" + name + "' is already registered");
    return false;
  }
  // Negative indexes are not checked for duplicates, so several scenes can share -1 and be told
  // apart by name.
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

bool SceneLoader::Queue(const Entry* entry, const std::string& what, bool additive) {
  if (!entry) {
    Debug::LogError("Scene '" + what + "' is not registered");
    return false;
  }
  // The request holds a position and not the pointer, because a Register before the load may
  // reallocate scenes_. Entries are only appended, so the position stays right.
  const auto slot = static_cast<std::size_t>(entry - scenes_.data());
  // Additive requests keep their place: single A, additive B, then single C leaves B, C.
  if (!additive) std::erase_if(pending_, [](const Request& r) { return !r.additive; });
  pending_.push_back({slot, additive});
  return true;
}

bool SceneLoader::RequestLoad(std::string_view name, bool additive) {
  return Queue(FindByName(name), std::string(name), additive);
}

bool SceneLoader::RequestLoad(int index, bool additive) {
  return Queue(FindByIndex(index), std::to_string(index), additive);
}

bool SceneLoader::RequestUnload(std::string_view name, std::function<void()> done) {
  if (!FindByName(name)) {
    Debug::LogError("Scene '" + std::string(name) + "' is not registered");
    return false;
  }
  auto it = std::find_if(additive_.begin(), additive_.end(), [&](const Additive& a) { return a.info.name == name; });
  if (it == additive_.end()) {
    Debug::LogError("Scene '" + std::string(name) + "' is not loaded additively");
    return false;
  }
  return StartUnload(it, std::move(done));
}

bool SceneLoader::RequestUnload(int index, std::function<void()> done) {
  if (!FindByIndex(index)) {
    Debug::LogError("Scene '" + std::to_string(index) + "' is not registered");
    return false;
  }
  auto it = std::find_if(additive_.begin(), additive_.end(), [&](const Additive& a) { return a.info.index == index; });
  if (it == additive_.end()) {
    Debug::LogError("Scene '" + std::to_string(index) + "' is not loaded additively");
    return false;
  }
  return StartUnload(it, std::move(done));
}

bool SceneLoader::StartUnload(std::vector<Additive>::iterator scene, std::function<void()> done) {
  // The roots are moved out first, since the erase below destroys the element that `scene` points
  // to.
  Unload unload{std::move(scene->roots), std::move(done)};
  additive_.erase(scene);
  // Roots kept across loads or moved under another object meanwhile are no longer the scene's.
  const std::vector<SceneObject*>& kept = world_.KeptRoots();
  std::erase_if(unload.roots, [&kept](const Ref<SceneObject>& r) {
    return !r || r->GetTransform().Parent().IsSet() || std::find(kept.begin(), kept.end(), r.Get()) != kept.end();
  });
  for (const Ref<SceneObject>& root : unload.roots) Destroy(*root);
  // Recorded even when no roots are left, so `done` still runs from a later ApplyPending and not
  // inside the request.
  unloads_.push_back(std::move(unload));
  return true;
}

std::vector<SceneInfo> SceneLoader::AdditiveScenes() const {
  std::vector<SceneInfo> out;
  for (const Additive& a : additive_) out.push_back(a.info);
  return out;
}

void SceneLoader::RunFinishedUnloads() {
  // Callbacks are collected here and run after the erase, because one of them may ask for another
  // unload and grow unloads_.
  std::vector<std::function<void()>> finished;
  std::erase_if(unloads_, [&finished](Unload& u) {
    const bool gone = std::none_of(u.roots.begin(), u.roots.end(), [](const Ref<SceneObject>& r) { return r.IsAlive(); });
    if (gone && u.done) finished.push_back(std::move(u.done));
    return gone;
  });
  for (auto& fn : finished) GuardedCall(fn);
}

void SceneLoader::ApplyPending() {
  RunFinishedUnloads();
  if (pending_.empty()) return;
  const std::vector<Request> requests = std::move(pending_);
  pending_.clear();
  for (const Request& r : requests) {
    const Entry entry = scenes_[r.slot];  // a builder may register more scenes
    if (r.additive) {
      ApplyAdditive(entry);
    } else {
      Apply(entry);
    }
  }
}

bool SceneLoader::LoadNow(std::string_view name) {
  const Entry* e = FindByName(name);
  if (!e) {
    Debug::LogError("Scene '" + std::string(name) + "' is not registered");
    return false;
  }
  // Copied because the builder may register scenes and move the entries that `e` points into.
  // Requests already in pending_ stay there for the next ApplyPending.
  const Entry entry = *e;
  Apply(entry);
  return true;
}

void SceneLoader::Apply(const Entry& entry) {
  world_.DestroySceneRoots();
  additive_.clear();
  // Set before the build, so builders and Wake hooks already see the new scene as the active one.
  active_ = entry.info;
  world_.BeginBuild();
  if (entry.builder) GuardedCall(entry.builder);
  world_.EndBuild();
  // A copy, so a handler that loads another scene and overwrites active_ does not change what
  // later handlers receive.
  const SceneInfo info = active_;
  GuardedCall([&] { loaded_.Invoke(info); });
  if (!firstLoadDone_) {
    // Set before the hooks run, so a hook that calls RunAfterFirstSceneLoad has its function run
    // at once.
    firstLoadDone_ = true;
    std::vector<std::function<void()>> hooks = std::move(runOnce_);
    runOnce_.clear();
    for (auto& fn : hooks) GuardedCall(fn);
  }
}

void SceneLoader::ApplyAdditive(const Entry& entry) {
  // The scene's roots are found by comparison: {A, B} before and {A, B, C} after gives C. Roots
  // that hooks create during EndBuild count too. This path leaves firstLoadDone_ and runOnce_
  // alone.
  const std::vector<SceneObject*> before = world_.SceneRoots();
  world_.BeginBuild();
  if (entry.builder) GuardedCall(entry.builder);
  world_.EndBuild();
  Additive scene{entry.info, {}};
  for (SceneObject* root : world_.SceneRoots())
    if (std::find(before.begin(), before.end(), root) == before.end()) scene.roots.push_back(Ref<SceneObject>(root));
  additive_.push_back(std::move(scene));
  const SceneInfo info = entry.info;
  GuardedCall([&] { loaded_.Invoke(info); });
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
