/*
 * Two fsm data entries, "GameQuit" and "GameResult", bring the battle's outcome in, and isFinished
 * gates the way out. A quit sets the flag on entry; otherwise the finish event sets it, and the
 * next OnUpdate changes to the lobby. OnLeave ends the level and removes both entries, so the next
 * settlement can't read an old outcome.
 */
#include "game/shell/GameState_Settlement.h"

#include <memory>

#include "game/battle/BattleWorld.h"
#include "game/battle/UIContinue.h"
#include "game/battle/UIContinueParam.h"
#include "game/level/GameBattleController.h"
#include "game/level/GameLevelModule.h"
#include "game/shell/DialogUtil.h"
#include "game/shell/GamePlay.h"
#include "game/shell/GameStateKit.h"
#include "game/shell/GameState_Lobby.h"
#include "game/shell/events/StateEventSettlementFinish.h"
#include "game/shell/events/UIEventGameVictory.h"

namespace {
constexpr const char* kWho = "GameState_Settlement";
}  // namespace

void GameState_Settlement::OnEnter(engine::fsm::Fsm<GamePlay>& fsm) {
  m_fsm = &fsm;
  isFinished = false;
  // A missing entry counts as no quit.
  if (fsm.GetData<bool>("GameQuit").value_or(false)) {
    isFinished = true;
    return;
  }
  isWin = fsm.GetData<bool>("GameResult").value_or(false);
  // Subscribed before the dialog is shown, so a finish event raised while it opens is not lost.
  GameStateKit::Subscribe(this, &GameState_Settlement::OnSettlementFinishEventHandler);
  using Com::Qarn::Dialogs::DialogShowOption;
  Com::Qarn::Dialogs::DialogUtil::ShowDialog<UIContinue>(std::make_shared<UIContinueParam>(isWin),
                                                          DialogShowOption::kToast);
}

int GameState_Settlement::SettlementGold(bool isWin) {
  GameLevelModule* module = GameStateKit::LevelModule(kWho);
  if (!module) return 0;
  const int current = module->currentLevelId();
  // At current level 6 the award level is 5, or 6 when IsMaxLevel() holds. At level 1 it is 0, so
  // even a win asks for the count without the award.
  const int awardLevel = module->IsMaxLevel() ? current : current - 1;
  if (isWin && awardLevel >= 1) return module->GetCount(awardLevel, true);
  return module->GetCount(awardLevel, false);
}

void GameState_Settlement::OnSettlementFinishEventHandler(const StateEventSettlementFinish&) {
  // A repeated event stops here, so the gold is published once per entry.
  if (isFinished) return;
  isFinished = true;
  const int gold = SettlementGold(isWin);
  GameStateKit::Publish(UIEventGameVictory(gold, nullptr));
}

void GameState_Settlement::BackToLobby() {
  m_fsm->SetData("BackToLobby", true);
  ChangeState<GameState_Lobby>(*m_fsm);
}

void GameState_Settlement::OnUpdate(engine::fsm::Fsm<GamePlay>&, float, float) {
  if (isFinished) BackToLobby();
}

void GameState_Settlement::OnLeave(engine::fsm::Fsm<GamePlay>& fsm, bool) {
  // The guard keeps a failing LevelEnd from skipping the unsubscribe and the data removal below.
  if (GameLevelModule* module = GameStateKit::LevelModule(kWho))
    GameStateKit::Guarded([module] { module->LevelEnd(); });
  GameStateKit::Unsubscribe(this, &GameState_Settlement::OnSettlementFinishEventHandler);
  fsm.RemoveData("GameResult");
  fsm.RemoveData("GameQuit");
}
