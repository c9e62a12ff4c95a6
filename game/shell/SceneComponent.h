#pragma once
// Loads the scenes "GameMain" and "TranslateLevel" in single mode; objects kept across scene
// loads survive.

#include <functional>

#include "engine/framework/FrameworkComponent.h"

class SceneComponent : public engine::FrameworkComponent {
 public:
  static constexpr const char* kSceneMain = "GameMain";
  static constexpr const char* kSceneTranslateLevel = "TranslateLevel";

  // `loadSceneFinishCall` runs once the scene has loaded.
  void EnterSceneMain(std::function<void()> loadSceneFinishCall);
  void EnterSceneTranslateLevel(std::function<void()> loadSceneFinishCall);
};
