#pragma once
// Scenes facade: the current engine's scene registrations and loads (single mode only).

#include <functional>
#include <string>
#include <string_view>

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
