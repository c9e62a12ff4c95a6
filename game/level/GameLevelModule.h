#pragma once
// The root of level play, created and ticked by LevelComponent: Initialization once per run,
// the fixed-step tick and the late tick. The level managers it walks join it later.

#include "engine/core/Ref.h"
#include "game/level/GameMapController.h"

class GameLevelModule {
 public:
  virtual ~GameLevelModule() = default;

  // Once per run; a second call does nothing.
  virtual void Initialization();
  // The fixed-step tick.
  virtual void Update();
  // After every frame's updates.
  virtual void LateUpdate();

  // True from the battle's begin to its end.
  bool IsInBattle() const { return isInBattle; }
  bool IsInit() const { return isInit; }
  // The level being played; -1 until Initialization.
  int currentLevelId() const;

  // The island map controller, the second level manager.
  engine::Ref<GameMapController> MapMgr() const { return mapMgr_; }
  void SetMapMgr(engine::Ref<GameMapController> value) { mapMgr_ = std::move(value); }

 protected:
  bool isInit = false;
  bool isInBattle = false;

 private:
  engine::Ref<GameMapController> mapMgr_;
};
