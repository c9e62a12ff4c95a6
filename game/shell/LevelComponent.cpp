/*
 * The frame callbacks test for a null module, so they may run before Initialization.
 */
#include "game/shell/LevelComponent.h"

void LevelComponent::Initialization() {
  levelModule_ = std::make_unique<GameLevelModule>();
  levelModule_->Initialization();
}

void LevelComponent::FixedUpdate() {
  if (levelModule_) levelModule_->Update();
}

void LevelComponent::LateUpdate() {
  if (levelModule_) levelModule_->LateUpdate();
}
