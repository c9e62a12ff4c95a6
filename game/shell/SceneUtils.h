#pragma once
// Scene loads with a completion callback.

#include <functional>
#include <string>

#include "game/shell/LoadSceneMode.h"

class SceneUtils {
 public:
  // The scene that was active when the last load through SceneUtils was asked for.
  static std::string previousSceneName;

  // Asks the engine to load the scene (it applies at the end of the frame) and runs
  // `onLoadComplete` once, when a scene of that name has loaded.
  static void LoadScene(const std::string& sceneName, std::function<void()> onLoadComplete, LoadSceneMode mode);
  static void LoadScene(int sceneBuildIndex, std::function<void()> onLoadComplete, LoadSceneMode mode);
  // Unloads an additively loaded scene; `onUnloadComplete` runs once its objects are destroyed.
  // A scene that is not loaded so is the engine's failure (logged): the callback never runs.
  static void UnloadScene(const std::string& sceneName, std::function<void()> onUnloadComplete);
  static void UnloadScene(int buildSceneIndex, std::function<void()> onUnloadComplete);
  static void ReturnToPreviousScene();

  // Callbacks still waiting for their scene.
  static int PendingCallbackCount();
};
