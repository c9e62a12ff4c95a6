/*
 * Puts the slider, if one is assigned, at zero on start and hides the view by deactivating its
 * object.
 */
#include "game/shell/UILoginLoading.h"

#include "engine/scene/SceneObject.h"

void UILoginLoading::Start() {
  if (mSlider) mSlider->SetValue(0.f);
}

void UILoginLoading::SetProgress(float progress, float duration, std::function<void()> finishCallback) {
  (void)progress;
  (void)duration;
  (void)finishCallback;
}

void UILoginLoading::Close() {
  GetSceneObject().SetActive(false);
}
