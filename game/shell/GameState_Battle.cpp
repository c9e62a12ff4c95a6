/*
 * Runs one battle from entry to settlement. OnEnter begins the level's battle and starts the
 * splice, whose end callback starts the battle world; a battle-over message then pays the result
 * and starts the countdown in OnUpdate, which changes to the settlement. A quit goes through the
 * same handler but changes state at once. The three flags let one ending through per visit, and
 * visit_ tells a late splice callback from a current one.
 */
#include "game/shell/GameState_Battle.h"

#include <limits>
#include <memory>
#include <string>

#include "engine/log/Debug.h"
#include "engine/log/Format.h"
#include "game/config/CameraConfig.h"
#include "game/config/GameConfig.h"
#include "game/level/GameBattleController.h"
#include "game/level/GameLevelModule.h"
#include "game/level/IslandMove.h"
#include "game/mapgrid/MapGridManager.h"
#include "game/presentation/audio/MusicListener.h"
#include "game/shell/GamePlay.h"
#include "game/shell/GameState_Settlement.h"
#include "game/shell/events/StateEventBattleBegin.h"
#include "game/shell/events/StateEventBattleOver.h"
#include "game/shell/events/StateEventQuitBattle.h"

namespace {

constexpr const char* kWho = "GameState_Battle";

float ShowDuration() {
  const GameConfig* config = GameConfig::Instance();
  if (!config) {
    engine::Debug::LogError("GameState_Battle: no GameConfig; the result is shown for 2 seconds");
    return GameState_Battle::DefaultShowDuration;
  }
  const float duration = config->BattleOverShowVictoryDuration;
  // Written as a negation so that NaN is refused as well; an infinite duration would never count
  // down to zero.
  if (!(duration > 0.f) || duration == std::numeric_limits<float>::infinity()) {
    engine::Debug::LogError(
        engine::Format("GameState_Battle: BattleOverShowVictoryDuration {0} is not a positive number of seconds; 2 "
                       "are used",
                       duration));
    return GameState_Battle::DefaultShowDuration;
  }
  return duration;
}

}  // namespace

GameLevelModule* GameState_Battle::levelModule() const { return GameStateKit::LevelModule(kWho); }

// m_fsm keeps its value after the state is left, so the machine itself is asked which state is
// current.
bool GameState_Battle::IsCurrent() const { return m_fsm && !m_fsm->IsDestroyed() && m_fsm->CurrentState() == this; }

void GameState_Battle::OnEnter(engine::fsm::Fsm<GamePlay>& fsm) {
  m_fsm = &fsm;
  ++visit_;
  overHandled_ = false;
  isBattleOver = false;
  isQuitLevel = false;
  time = ShowDuration();
  // Subscribed before BattleBegin, so an end or a quit raised during that call is handled.
  GameStateKit::Subscribe(this, &GameState_Battle::OnBattleOverEventHandler);
  GameStateKit::Subscribe(this, &GameState_Battle::OnQuitBattleEventHandler);
  GameLevelModule* module = levelModule();
  if (module) GameStateKit::Guarded([module] { module->BattleBegin(); });
  // The battle may already be over here (a level without time ends in its first fixed step, a
  // handler of the begin may quit): the splice still runs, its end then starts nothing.
  if (!IsCurrent()) return;
  float duration = 0.f;
  const int visit = visit_;
  const std::weak_ptr<const char> alive = life_.Watch();
  // The splice call receives duration by reference and the camera move below reads it: 2 seconds
  // of splice give a move of 1.6. If the call throws before setting it, it stays 0.
  GameStateKit::Guarded([this, &duration, visit, alive] {
    IslandMove::SplicingByParents({}, false, duration, [this, visit, alive] {
      if (!alive.expired()) OnSpliceEnd(visit);
    });
  });
  if (const CameraConfig* config = CameraConfig::Instance()) {
    const int rows = MapGridManager::Instance().TotalMapGridValidRow();
    GameStateKit::PlayCamera(kWho, config->GetBattleInfo(rows), CameraShareOfSplice * duration);
  } else {
    engine::Debug::LogError("GameState_Battle: no CameraConfig; the camera does not move");
  }
}

void GameState_Battle::OnSpliceEnd(int visit) {
  // After a leave and a re-entry the state is current again, so only the number tells the visits
  // apart: a callback holding 1 is dropped when visit_ is 2.
  if (visit != visit_ || !IsCurrent() || isBattleOver || isQuitLevel || overHandled_) return;
  GameLevelModule* module = levelModule();
  GameBattleController* battle = module ? module->BattleMgr().Get() : nullptr;
  if (!battle) {
    engine::Debug::LogError("GameState_Battle: the level has no battle controller; the battle does not start");
    return;
  }
  battle->StartBattle();
  GameStateKit::Publish(StateEventBattleBegin());
}

void GameState_Battle::OnQuitBattleEventHandler(const StateEventQuitBattle&) {
  if (!IsCurrent() || isBattleOver || isQuitLevel || overHandled_) return;
  // Set before QuitBattle: a battle-over message sent during that call must find the flag to take
  // the quit branch.
  isQuitLevel = true;
  GameLevelModule* module = levelModule();
  GameBattleController* battle = module ? module->BattleMgr().Get() : nullptr;
  if (battle) {
    battle->QuitBattle();
  } else {
    engine::Debug::LogError("GameState_Battle: the level has no battle controller; the quit ends the battle here");
  }
  // Without a controller, or when its message did not reach this state, the quit still ends.
  if (IsCurrent() && !overHandled_) OnBattleOverEventHandler(StateEventBattleOver(false));
}

void GameState_Battle::OnBattleOverEventHandler(const StateEventBattleOver& e) {
  if (!IsCurrent() || isBattleOver || overHandled_) return;
  // Set before the level is called, so a second battle-over message raised by these calls is
  // dropped.
  overHandled_ = true;
  const bool win = e.IsBattleWin;
  GameLevelModule* module = levelModule();
  if (isQuitLevel) {
    if (module) GameStateKit::Guarded([module, win] { module->BattleEnd(win, true); });
    m_fsm->SetData("GameQuit", true);
    ChangeState<GameState_Settlement>(*m_fsm);
    return;
  }
  // Each step has its own guard: one that throws stops neither the later ones nor the flag that
  // starts the countdown.
  if (module) GameStateKit::Guarded([module, win] { module->GameResult(win); });
  GameStateKit::Guarded([win] { MusicListener::PlayBattleOver(win); });
  if (module) GameStateKit::Guarded([module, win] { module->BattleEnd(win, false); });
  isBattleOver = true;
  m_fsm->SetData("GameResult", win);
}

void GameState_Battle::OnUpdate(engine::fsm::Fsm<GamePlay>& fsm, float elapseSeconds, float) {
  if (!isBattleOver || !(time > 0.f)) return;
  time -= elapseSeconds;
  if (time > 0.f) return;
  // With a display time of 2 and frames of 0.5, the fourth update brings time to 0 and gets here.
  // The huge value keeps a further update in this state from asking for the settlement again.
  time = std::numeric_limits<float>::max();
  ChangeState<GameState_Settlement>(fsm);
}

void GameState_Battle::OnLeave(engine::fsm::Fsm<GamePlay>&, bool) {
  GameStateKit::Unsubscribe(this, &GameState_Battle::OnBattleOverEventHandler);
  GameStateKit::Unsubscribe(this, &GameState_Battle::OnQuitBattleEventHandler);
}
