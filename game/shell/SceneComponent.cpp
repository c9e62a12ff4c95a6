/*
 * Forwards each call to SceneUtils::LoadScene with a fixed scene name, moving the callback along;
 * an empty callback is simply not waited for.
 */
#include "game/shell/SceneComponent.h"

#include "game/shell/SceneUtils.h"

void SceneComponent::EnterSceneMain(std::function<void()> loadSceneFinishCall) {
  SceneUtils::LoadScene(kSceneMain, std::move(loadSceneFinishCall), LoadSceneMode::Single);
}

void SceneComponent::EnterSceneTranslateLevel(std::function<void()> loadSceneFinishCall) {
  SceneUtils::LoadScene(kSceneTranslateLevel, std::move(loadSceneFinishCall), LoadSceneMode::Single);
}
