#pragma once
// Owns the level module and drives it: its tick in every fixed step, its late tick after every
// frame's updates, from the moment the module exists.

#include <memory>

#include "engine/framework/FrameworkComponent.h"
#include "game/level/GameLevelModule.h"

class LevelComponent : public engine::FrameworkComponent {
 public:
  // Creates the level module, then calls its Initialization.
  virtual void Initialization();

  // Null until Initialization.
  GameLevelModule* LevelModule() const { return levelModule_.get(); }
  void SetLevelModule(std::unique_ptr<GameLevelModule> module) { levelModule_ = std::move(module); }

 protected:
  void FixedUpdate() override;
  void LateUpdate() override;

 private:
  std::unique_ptr<GameLevelModule> levelModule_;
};
