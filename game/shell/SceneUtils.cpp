/*
 * Requests scene loads and unloads from the engine and runs a callback when the requested scene
 * arrives. A load with a callback gets a Pending entry and its own subscription to the engine's
 * loaded event, tied together by an id. When a scene loads, each subscription looks up its entry
 * and compares the scene's name or build index. The wait can be set up after the request because
 * the load applies only at the end of the frame.
 */
#include "game/shell/SceneUtils.h"

#include <list>
#include <utility>

#include "engine/core/Lifecycle.h"
#include "engine/log/Debug.h"
#include "engine/scene/Scenes.h"

std::string SceneUtils::previousSceneName;

namespace {

using LoadedHandler = engine::Event<const engine::SceneInfo&>::Handler;

// One waiting callback. byIndex tells which key counts; the other is left at its filler, an empty
// name or -1.
struct Pending {
  int id = 0;
  bool byIndex = false;
  std::string name;
  int index = -1;
  std::function<void()> callback;
  LoadedHandler handler;  // the subscribed delegate (a copy compares equal)
};

std::list<Pending>& PendingLoads() {
  static std::list<Pending> pending;
  return pending;
}

// Not set back on a reset, so a handler left from before it finds no entry instead of matching a
// newer wait.
int g_nextId = 0;

void OnSceneLoaded(int id, const engine::SceneInfo& info) {
  auto& pending = PendingLoads();
  for (auto it = pending.begin(); it != pending.end(); ++it) {
    if (it->id != id) continue;
    const bool match = it->byIndex ? info.index == it->index : info.name == it->name;
    // Some other scene has loaded; the entry and its subscription stay for the next event.
    if (!match) return;
    // Unsubscribed before the callback runs: a throwing or reloading callback runs once only.
    auto callback = std::move(it->callback);
    engine::Scenes::Loaded().Remove(it->handler);
    pending.erase(it);
    callback();
    return;
  }
}

void WaitForLoad(bool byIndex, std::string name, int index, std::function<void()> callback) {
  static const bool resetRegistered = [] {
    engine::Lifecycle::OnReset([] {
      PendingLoads().clear();
      SceneUtils::previousSceneName.clear();
    });
    return true;
  }();
  (void)resetRegistered;
  Pending p;
  p.id = ++g_nextId;
  p.byIndex = byIndex;
  p.name = std::move(name);
  p.index = index;
  p.callback = std::move(callback);
  // Captures the id rather than a pointer to the entry, so a handler that outlives its entry finds
  // nothing and does no harm.
  p.handler = LoadedHandler::FromCallable([id = p.id](const engine::SceneInfo& info) { OnSceneLoaded(id, info); });
  engine::Scenes::Loaded().Add(p.handler);
  PendingLoads().push_back(std::move(p));
}

}  // namespace

void SceneUtils::LoadScene(const std::string& sceneName, std::function<void()> onLoadComplete, LoadSceneMode mode) {
  if (mode == LoadSceneMode::Additive) {
    engine::Scenes::LoadAdditive(sceneName);
  } else {
    engine::Scenes::Load(sceneName);
  }
  // Still the scene being left, as the request above has not been applied yet.
  previousSceneName = engine::Scenes::ActiveName();
  if (onLoadComplete) WaitForLoad(false, sceneName, -1, std::move(onLoadComplete));
}

void SceneUtils::LoadScene(int sceneBuildIndex, std::function<void()> onLoadComplete, LoadSceneMode mode) {
  if (mode == LoadSceneMode::Additive) {
    engine::Scenes::LoadAdditive(sceneBuildIndex);
  } else {
    engine::Scenes::Load(sceneBuildIndex);
  }
  previousSceneName = engine::Scenes::ActiveName();
  if (onLoadComplete) WaitForLoad(true, {}, sceneBuildIndex, std::move(onLoadComplete));
}

void SceneUtils::UnloadScene(const std::string& sceneName, std::function<void()> onUnloadComplete) {
  engine::Scenes::UnloadScene(sceneName, std::move(onUnloadComplete));
}

void SceneUtils::UnloadScene(int buildSceneIndex, std::function<void()> onUnloadComplete) {
  engine::Scenes::UnloadScene(buildSceneIndex, std::move(onUnloadComplete));
}

void SceneUtils::ReturnToPreviousScene() {
  // The static is passed by reference and LoadScene overwrites it, which works because the engine
  // gets the name first and, without a callback, nothing reads it afterwards. After going from A
  // to B, one call loads A and records B, so a second call goes back to B.
  LoadScene(previousSceneName, {}, LoadSceneMode::Single);
}

int SceneUtils::PendingCallbackCount() {
  return static_cast<int>(PendingLoads().size());
}
