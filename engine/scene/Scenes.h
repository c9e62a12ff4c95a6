#pragma once
// Scenes facade: the current engine's scene registrations, single and additive loads, unloads.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/SceneInfo.h"

namespace engine {

struct Scenes {
  // The builder makes the scene's objects; it runs as the active scene.
  static void Register(std::string name, int index, std::function<void()> builder);
  // Applies at the end of the frame, after the destroy pass: every root not kept is destroyed,
  // the builder runs, wakes run, then Loaded is raised.
  static void Load(std::string_view name);
  static void Load(int index);
  // Applies at the end of the frame too: the builder's roots join the active scene's, which
  // stays the active one; Loaded is raised with this scene's name and index.
  static void LoadAdditive(std::string_view name);
  static void LoadAdditive(int index);
  // Destroys the roots of an additive load in this frame's destroy pass, then runs `done`. A
  // scene not loaded additively logs an error and `done` never runs (false).
  static bool UnloadScene(std::string_view name, std::function<void()> done = {});
  static bool UnloadScene(int index, std::function<void()> done = {});
  // The additive scenes loaded now, in load order.
  static std::vector<SceneInfo> AdditiveScenes();
  static const std::string& ActiveName();
  static int ActiveIndex();
  // How many scenes are registered.
  static int Count();
  // Raised after each load with the scene's name and index.
  static Event<const SceneInfo&>& Loaded();
  // The root of the object's tree survives scene loads.
  static void KeepAcrossSceneLoads(Object& object);
  static void RunAfterFirstSceneLoad(std::function<void()> fn);
};

}  // namespace engine
