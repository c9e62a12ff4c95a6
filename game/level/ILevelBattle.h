#pragma once
// The life cycle of a level manager, walked by the level module in registration order.

#include <functional>

class ILevelBattle {
 public:
  virtual ~ILevelBattle() = default;

  // The manager has prepared the current level.
  virtual bool IsReady() const = 0;
  virtual void SetIsReady(bool value) = 0;
  // A level is being set up (every lobby entry).
  virtual void OnLevelInit() = 0;
  // Loads the level's data.
  virtual void LoadData() = 0;
  // Finishes setting up; calls `readyCall` when ready.
  virtual void Prepare(std::function<void()> readyCall) = 0;
  // The battle of the level begins.
  virtual void OnBattleBegin() = 0;
  // The battle is over; `isWin` when the player won.
  virtual void OnBattleEnd(bool isWin) = 0;
  // The level is left: after a battle (teardown) or, with false, when the lineup editor opens.
  virtual void OnLevelEnd(bool enteredBattle) = 0;
  // Fixed-step tick during a battle.
  virtual void OnUpdate() = 0;
  // After every frame.
  virtual void OnLateUpdate() = 0;
};
