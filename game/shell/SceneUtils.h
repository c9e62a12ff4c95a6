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
  // `onLoadComplete` once, when a scene of that name has loaded. Only single loads are supported:
  // an additive one logs an error and changes nothing.
  static void LoadScene(const std::string& sceneName, std::function<void()> onLoadComplete, LoadSceneMode mode);
  static void LoadScene(int sceneBuildIndex, std::function<void()> onLoadComplete, LoadSceneMode mode);
  static void ReturnToPreviousScene();

  // Callbacks still waiting for their scene.
  static int PendingCallbackCount();
};
