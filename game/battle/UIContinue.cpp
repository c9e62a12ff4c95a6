/*
 * Fills the settlement's result dialog from three sources: the win flag in the dialog context, the
 * gold counted by the battle world and the ConfLevels rows around the current level. Show gathers
 * them in one pass; LevelRow and AwardCoins turn a missing row or an unreadable award into nothing
 * or 0, so the dialog still opens with what is left. JudgeDisplay then picks the blocks to show,
 * and OnClickContinue ends the settlement.
 */
#include "game/battle/UIContinue.h"

#include <memory>
#include <string>
#include <string_view>

#include "engine/log/Debug.h"
#include "engine/log/Format.h"
#include "game/battle/BattleBus.h"
#include "game/battle/BattleWorld.h"
#include "game/config/ConfLevels.h"
#include "game/level/GameBattleController.h"
#include "game/level/GameLevelModule.h"
#include "game/level/IntClamp.h"
#include "game/lobby/LobbyKit.h"
#include "game/presentation/ui/UIUtil.h"
#include "game/shell/AssetUtils.h"
#include "game/shell/FormatUtils.h"
#include "game/shell/events/StateEventSettlementFinish.h"

namespace {

using CsvConfigeData::ConfLevels;
using UIGeneralModule::Util::UIUtil;

// The row of a level; none (logged) when the table cannot be read or has no such row.
std::shared_ptr<ConfLevels> LevelRow(int level) {
  // Returns without a log entry, unlike a missing row: level 0 comes up when the level before
  // level 1 is asked for.
  if (level < 1) return nullptr;
  try {
    std::shared_ptr<ConfLevels> row = ConfLevels::Get(level);
    if (!row) engine::Debug::LogError(engine::Format("UIContinue: ConfLevels has no level {0}", level));
    return row;
  } catch (const ConfLoadError& error) {
    engine::Debug::LogError(std::string("UIContinue: ") + error.what());
    return nullptr;
  }
}

// The integer after the ":" of an award text; 0 when there is none or it does not parse.
int AwardCoins(std::string_view awardRes) {
  // "1:50" gives 50, while "50" has no second piece and gives 0.
  const auto pieces = FormatUtils::Split(awardRes, ':');
  if (pieces.size() < 2) return 0;
  return FormatUtils::TryParseInt(pieces[1]).value_or(0);
}

}  // namespace

void UIContinue::Show() {
  Com::Qarn::Dialogs::Dialog<UIContinueParam>::Show();
  SetTitleTextValue();
  const bool win = IsWin();
  // Without a dialog context IsWin is false, so the dialog shows the defeat banner and title.
  if (engine::ui::Image* banner = bgImg.Get()) banner->sprite = AssetUtils::LoadSprite(win ? WinSprite : LoseSprite);
  GameLevelModule* module = GameLevelModule::Running();
  const GameBattleController* battle = module ? module->BattleMgr().Get() : nullptr;
  const EasyBattleSystem::BattleWorld* world = battle ? battle->BattleWorld() : nullptr;
  int coins = world ? world->totalGoldCount : 0;
  int cells = 0;
  bool cellsWon = false;
  if (win && module) {
    const std::shared_ptr<ConfLevels> now = LevelRow(module->currentLevelId());
    // The won level is the one before the current level: 7 when currentLevelId is 8. At the
    // maximum level it is the current one, so both rows agree and no cells are shown.
    const int wonLevel = module->IsMaxLevel() ? module->currentLevelId() : ClampedSum(module->currentLevelId(), -1);
    const std::shared_ptr<ConfLevels> won = LevelRow(wonLevel);
    if (now && won && won->GridsNum != now->GridsNum) {
      cellsWon = true;
      // The cells won are the growth between the two rows: 12 now and 10 before give 2.
      cells = ClampedSum(now->GridsNum, -won->GridsNum);
    }
    // The level's award comes on top of the gold dropped in battle: 30 dropped and an award of 50
    // show 80. A defeat shows the dropped gold alone.
    if (won) coins = ClampedSum(coins, AwardCoins(won->AwardRes));
  } else if (win) {
    engine::Debug::LogError("UIContinue: no level module; the award of the win is not shown");
  }
  UIUtil::SetUiActive(gridTran, cellsWon);
  JudgeDisplay(cells, coins);
  LobbyKit::SetText(hexGridCount, engine::Format("{0}", cells));
  LobbyKit::SetText(coinCount, engine::Format("{0}", coins));
  // Written for a win too, so a banner greyed by an earlier defeat turns white again.
  if (engine::ui::Image* banner = bgImg.Get()) banner->color = win ? engine::Color::White() : DefeatColor;
}

void UIContinue::SetTitleTextValue() {
  LobbyKit::SetTerm(txtTitle, IsWin() ? WinTerm : DefeatTerm);
}

// The last two conditions are exact opposites, so one of the reward and no-reward blocks is
// switched on and the other off.
void UIContinue::JudgeDisplay(int gridCount, int coins) {
  UIUtil::SetUiActive(coinTran, coins > 0);
  UIUtil::SetUiActive(ReWardsTran, gridCount > 0 || coins > 0);
  UIUtil::SetUiActive(noReWardsTran, gridCount <= 0 && coins <= 0);
}

void UIContinue::OnClickContinue() {
  EasyBattleSystem::detail::Publish(StateEventSettlementFinish());
  Close();
}

void UIContinue::Describe(engine::TypeBuilder<UIContinue>& t) {
  t.Base<Com::Qarn::Dialogs::Dialog<UIContinueParam>>();
  t.Field("txtTitle", &UIContinue::txtTitle);
  t.Field("coinCount", &UIContinue::coinCount);
  t.Field("hexGridCount", &UIContinue::hexGridCount);
  t.Field("bgImg", &UIContinue::bgImg);
  t.Field("gridTran", &UIContinue::gridTran);
  t.Field("coinTran", &UIContinue::coinTran);
  t.Field("ReWardsTran", &UIContinue::ReWardsTran);
  t.Field("noReWardsTran", &UIContinue::noReWardsTran);
  t.Method("OnClickContinue", &UIContinue::OnClickContinue);
}
