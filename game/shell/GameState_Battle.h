#pragma once
// A battle: the level's battle begins, the islands splice and the battle world starts; when the
// battle is over the result is paid, shown for the display time of game time, and the
// settlement follows. A quit goes to the settlement at once and pays nothing.

#include "engine/framework/FsmState.h"
#include "game/shell/GameStateKit.h"

class GamePlay;
class GameLevelModule;
class StateEventBattleOver;
class StateEventQuitBattle;

class GameState_Battle : public engine::fsm::FsmState<GamePlay> {
 public:
  // The camera move into the battle lasts this share of the splice.
  static constexpr float CameraShareOfSplice = 0.8f;
  // The display time used when the settings give none that is positive.
  static constexpr float DefaultShowDuration = 2.f;

  // Seconds left of the result display; set on every entry.
  float time = 2.f;
  // A regular battle end was handled.
  bool isBattleOver = false;
  // The player quit the battle.
  bool isQuitLevel = false;

  engine::fsm::Fsm<GamePlay>* m_fsm = nullptr;

  // GameClient::Level()'s level module; null when there is none.
  GameLevelModule* levelModule() const;

  void OnBattleOverEventHandler(const StateEventBattleOver& e);
  void OnQuitBattleEventHandler(const StateEventQuitBattle& e);
  // The islands have met: the battle world starts and StateEventBattleBegin goes out, unless
  // this battle is already over, was quit, or the state was left.
  void OnSpliceEnd(int visit);

 protected:
  void OnEnter(engine::fsm::Fsm<GamePlay>& fsm) override;
  void OnUpdate(engine::fsm::Fsm<GamePlay>& fsm, float elapseSeconds, float realElapseSeconds) override;
  void OnLeave(engine::fsm::Fsm<GamePlay>& fsm, bool isShutdown) override;

 private:
  bool IsCurrent() const;

  // Counts the entries; a splice end of an earlier visit is ignored.
  int visit_ = 0;
  // The battle-over message of this visit was handled (regular end or quit).
  bool overHandled_ = false;
  GameStateKit::LifeMark life_;
};
