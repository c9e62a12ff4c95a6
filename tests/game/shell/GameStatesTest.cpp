// The battle and settlement states on a small level of in-memory tables: the gold the settlement
// flies against the gold the result paid, a battle over told twice, a level without time, the
// display time in scaled game time, and the quit.
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/framework/FsmComponent.h"
#include "engine/json/Json.h"
#include "engine/log/Format.h"
#include "engine/time/Time.h"
#include "game/level/IslandMove.h"
#include "game/shell/GamePlay.h"
#include "game/shell/GameState_Battle.h"
#include "game/shell/GameState_LaunchLoading.h"
#include "game/shell/GameState_Lobby.h"
#include "game/shell/GameState_Settlement.h"
#include "game/shell/events/StateEventBattleBegin.h"
#include "game/shell/events/StateEventBattleOver.h"
#include "game/shell/events/StateEventQuitBattle.h"
#include "game/shell/events/StateEventSettlementFinish.h"
#include "game/shell/events/UIEventGameVictory.h"
#include "tests/game/level/LevelFixture.h"

namespace {

using leveltest::LevelFixture;
using GameFsm = engine::fsm::Fsm<GamePlay>;

// Drives the battle and settlement states directly on levels given as table text, to check pay,
// the end of a battle and the display time in exact numbers. StartMachine sets up the level, the
// island and the machine in that order and then subscribes the recorders; a test changes to the
// battle state, publishes an end and counts frames until the settlement. Tables, and settings
// where a case has its own, must be in place before StartMachine. Teardown resets the machine
// first, while the recorders can still write to `published`.
class GameStatesFixture : public LevelFixture {
 protected:
  void TearDown() override {
    // The machine's last leave and the recorders run while the fixture's members still exist.
    GamePlay::ResetInstanceForTesting();
    // The null checks let a test that stopped before a bus existed tear down as well.
    if (EventBusObj::Instance() && EventBusObj::Instance()->MyEventBus) OpenBus().UnsubscribeAndClearAllEvents();
    LevelFixture::TearDown();
  }
  // The level module at `profileLevel` with its battle controller and world, "GameMainFsm"
  // started, and the player's island standing back for the splice.
  GameFsm& StartMachine(int profileLevel = 1, int maxLevelRecord = -1) {
    GameLevelModule& module = StartLevel(profileLevel, maxLevelRecord);
    (void)module;
    EnterLobby();
    engine::Ref<engine::SceneObject> island = te.Create("PlayerIsland");
    // This is static and outlives a test, so it is pointed at the new island for each machine; the
    // island of an earlier test must not be left in it.
    IslandMove::_hexGrids = engine::MakeRef(island->GetTransform());
    GamePlay::Instance().OnStart();
    // Subscribed after OnStart, so nothing the machine publishes while starting gets on record.
    Record<StateEventBattleBegin>([](const StateEventBattleBegin&) { return std::string("begin"); });
    Record<UIEventGameVictory>([](const UIEventGameVictory& m) { return engine::Format("victory {0}", m.count); });
    return *GamePlay::Instance().Fsm();
  }
  GameFsm& Fsm() { return *GamePlay::Instance().Fsm(); }
  template <class S>
  bool In() {
    // Compares objects, not types: the current state is S when it is the very object the machine
    // returns for S.
    return Fsm().CurrentState() == Fsm().GetState<S>();
  }
  // 101 is the goods id that the award strings of the level tables use, as in "101:40" for 40
  // coins.
  int Gold() { return User().GetGoodsCount(101); }
  void Publish(const auto& message) { OpenBus().Publish(message); }
  // Frames until the settlement, or -1 when it does not come within `limit`.
  int UpdatesUntilSettlement(int limit) {
    // The step comes before the check, so the count starts at 1; a settlement that is already
    // current would also give 1, not 0.
    for (int n = 1; n <= limit; ++n) {
      te.Step(1);
      if (In<GameState_Settlement>()) return n;
    }
    return -1;
  }
};

// ---- The gold of the settlement.

struct SettlementCase {
  // Becomes the test's name suffix, so it must be unique in the suite and hold letters and digits
  // only.
  std::string name;
  std::vector<std::string> levels;  // "ID,LimitTime,AwardRes,GridsNum"
  int level = 1;
  int maxLevelRecord = -1;
  bool isWin = false;
  // Put into the world's `totalGoldCount`, the gold collected in the battle. It is paid on a
  // defeat too, while the level's award needs a win.
  int dropped = 30;
  int flown = 0;
};

// GoogleTest finds this by the argument's type and prints the name on failure instead of the
// struct's bytes.
void PrintTo(const SettlementCase& c, std::ostream* os) { *os << c.name; }

class SettlementGoldTest : public GameStatesFixture, public ::testing::WithParamInterface<SettlementCase> {};

TEST_P(SettlementGoldTest, FliesTheCoinsTheResultPaid) {
  const SettlementCase& c = GetParam();
  SetLevels(c.levels);
  GameFsm& fsm = StartMachine(c.level, c.maxLevelRecord);
  fsm.ChangeState<GameState_Battle>();
  // Set after the change of state, so that the value stands whatever entering the battle does to
  // the count.
  World().totalGoldCount = c.dropped;
  const int before = Gold();
  Publish(StateEventBattleOver(c.isWin));
  const int paid = Gold() - before;
  // At about 60 frames a second 200 frames are over 3 s, enough for the 2 s for which the result
  // is shown.
  ASSERT_GT(UpdatesUntilSettlement(200), 0);
  EXPECT_EQ(fsm.GetState<GameState_Settlement>()->isWin, c.isWin);
  // Leaves on record just what the two finish messages cause; the second must add nothing.
  published.clear();
  Publish(StateEventSettlementFinish());
  Publish(StateEventSettlementFinish());
  EXPECT_EQ(published, std::vector<std::string>{engine::Format("victory {0}", c.flown)}) << "once";
  // The expected sum is checked twice, against the message above and against the change in the
  // user's gold here, so paying and flying cannot drift apart together.
  EXPECT_EQ(c.flown, paid) << "the coins flown are the coins paid";
}

// Neighbouring levels have different awards, so using the wrong level shows: the win of level 3
// gives 30 + 50 = 80, where level 2 would give 75 and level 4 100. An award of "x" adds 0 and
// leaves 30. The last level pays 30 + 60 = 90 whether or not it was finished before.
INSTANTIATE_TEST_SUITE_P(
    Results, SettlementGoldTest,
    ::testing::Values(
        SettlementCase{.name = "DefeatAtLevelOne",
                       .levels = {"1,60,101:40,4", "2,60,101:50,4"},
                       .level = 1,
                       .flown = 30},
        SettlementCase{.name = "WinOfLevelThree",
                       .levels = {"1,60,101:40,4", "2,60,101:45,4", "3,60,101:50,4", "4,60,101:70,4"},
                       .level = 3,
                       .isWin = true,
                       .flown = 80},
        SettlementCase{.name = "AwardThatIsNoNumber",
                       .levels = {"1,60,101:40,4", "2,60,101:x,4", "3,60,101:70,4"},
                       .level = 2,
                       .isWin = true,
                       .flown = 30},
        SettlementCase{.name = "DefeatAboveLevelOnePaysNoAward",
                       .levels = {"1,60,101:40,4", "2,60,101:45,4", "3,60,101:50,4"},
                       .level = 3,
                       .flown = 30},
        SettlementCase{.name = "WinOfTheLastLevel",
                       .levels = {"1,60,101:40,4", "2,60,101:45,4", "3,60,101:60,4"},
                       .level = 3,
                       .isWin = true,
                       .flown = 90},
        SettlementCase{.name = "WinAfterTheLastWasFinished",
                       .levels = {"1,60,101:40,4", "2,60,101:45,4", "3,60,101:60,4"},
                       .level = 3,
                       .maxLevelRecord = 3,
                       .isWin = true,
                       .flown = 90}),
    [](const auto& p) { return p.param.name; });

// ---- The end of a battle.

TEST_F(GameStatesFixture, TwoBattleOverMessagesPayAndAdvanceOnce) {
  // The third level is there so that advancing twice would show as level 3 instead of stopping at
  // 2.
  SetLevels({"1,60,101:40,4", "2,60,101:45,4", "3,60,101:50,4"});
  GameFsm& fsm = StartMachine(1);
  fsm.ChangeState<GameState_Battle>();
  World().totalGoldCount = 5;
  const int before = Gold();
  // The win goes first: a defeat or quit that was still obeyed afterwards would change the stored
  // result or set "GameQuit".
  Publish(StateEventBattleOver(true));
  Publish(StateEventBattleOver(false));
  Publish(StateEventQuitBattle());
  // 5 + 40 = 45. Paying twice, or taking the award after the level had advanced (5 + 45 = 50),
  // would give another sum.
  EXPECT_EQ(Gold() - before, 45) << "dropped 5 and the award of level 1, once";
  EXPECT_EQ(Module().currentLevelId(), 2);
  EXPECT_EQ(fsm.GetData<bool>("GameResult"), std::optional<bool>(true)) << "the first result stands";
  EXPECT_FALSE(fsm.HasData("GameQuit")) << "a quit after the end is ignored";
  EXPECT_EQ(analytics, (std::vector<std::string>{"EnterLevel 1", "GetRes level:1 coin:45", "LevelEnd 0"}));
}

TEST_F(GameStatesFixture, ALevelWithoutTimeNeverStartsTheWorld) {
  SetLevels({"1,0,101:40,4", "2,60,101:45,4"});
  GameFsm& fsm = StartMachine(1);
  fsm.ChangeState<GameState_Battle>();
  te.Step(61);  // the 1 s splice has ended
  EXPECT_FALSE(World().beginBattle) << "the splice end finds the battle over";
  EXPECT_EQ(published, std::vector<std::string>{}) << "no StateEventBattleBegin";
  EXPECT_TRUE(In<GameState_Battle>()) << "the defeat is shown";
  // 70 frames are little more than 1 s, less than the 2 s of display. The settlement is reached
  // because the display has been running since before the splice ended, 131 frames in all.
  te.Step(70);
  EXPECT_TRUE(In<GameState_Settlement>());
  EXPECT_EQ(fsm.GetState<GameState_Settlement>()->isWin, false);
}

TEST_F(GameStatesFixture, TheSpliceEndStartsTheWorldOnce) {
  SetLevels({"1,60,101:40,4"});
  GameFsm& fsm = StartMachine(1);
  fsm.ChangeState<GameState_Battle>();
  // One frame short of the second; the two steps that follow cross it and also give a second begin
  // the chance to appear.
  te.Step(59);
  EXPECT_FALSE(World().beginBattle) << "the splice takes 1 s of game time";
  te.Step(2);
  EXPECT_TRUE(World().beginBattle);
  EXPECT_EQ(published, std::vector<std::string>{"begin"});
}

TEST_F(GameStatesFixture, AQuitSettlesAtOnceWithoutDialogOrPay) {
  SetLevels({"1,60,101:40,4", "2,60,101:45,4"});
  GameFsm& fsm = StartMachine(1);
  fsm.ChangeState<GameState_Battle>();
  World().totalGoldCount = 12;
  const int before = Gold();
  // Drops the log of the set-up, so the search for "UIContinue" below sees only what the quit
  // caused.
  te.Logs().Clear();
  Publish(StateEventQuitBattle());
  EXPECT_TRUE(In<GameState_Settlement>()) << "inside the publish";
  EXPECT_TRUE(fsm.GetState<GameState_Settlement>()->isFinished);
  EXPECT_EQ(fsm.GetData<bool>("GameQuit"), std::optional<bool>(true));
  EXPECT_EQ(Gold(), before) << "nothing is paid";
  EXPECT_EQ(Module().currentLevelId(), 1);
  EXPECT_FALSE(te.Logs().ContainsSubstring(engine::LogLevel::Error, "UIContinue")) << "no dialog is asked for";
  // A copy from before the settlement's update; comparing with it afterwards proves that leaving
  // the settlement recorded no victory.
  const std::vector<std::string> worldBefore = published;
  te.Step(1);
  EXPECT_TRUE(In<GameState_Lobby>()) << "back on the first update";
  EXPECT_FALSE(fsm.HasData("GameQuit"));
  EXPECT_FALSE(fsm.HasData("GameResult"));
  EXPECT_EQ(fsm.GetData<bool>("BackToLobby"), std::optional<bool>(true));
  // A quit ends the level with 2, where the win in the test above ended it with 0, and there is no
  // "GetRes" entry because nothing was paid.
  EXPECT_EQ(analytics, (std::vector<std::string>{"EnterLevel 1", "LevelEnd 2"}));
  EXPECT_EQ(published, worldBefore) << "no gold is flown";
}

// ---- The display time.

struct DisplayCase {
  std::string name;
  bool isWin = true;
  float frame = 0.5f;
  float scale = 1.f;
  // GameConfig.BattleOverShowVictoryDuration; none: the class default (2).
  std::optional<float> duration = std::nullopt;
  int updates = 0;  // -1: never
  bool error = false;
};

void PrintTo(const DisplayCase& c, std::ostream* os) { *os << c.name; }

class DisplayTimeTest : public GameStatesFixture, public ::testing::WithParamInterface<DisplayCase> {};

TEST_P(DisplayTimeTest, CountsScaledGameTime) {
  const DisplayCase& c = GetParam();
  SetLevels({"1,600,101:40,4", "2,600,101:45,4"});
  if (c.duration) {
    engine::json::Json config = engine::json::Json::object();
    // The text is given as a whole settings object, so the lineup and the terrain cells stand
    // beside the one value under test.
    config["startLineUP"] = "";
    config["TerrainGridList"] = {"0,0", "1,0", "2,0", "0,1", "1,1", "2,1"};
    config["BattleOverShowVictoryDuration"] = *c.duration;
    resources.AddText("Settings/GameConfig", engine::json::WriteCompact(config));
  }
  GameFsm& fsm = StartMachine(1);
  te.Logs().Clear();
  fsm.ChangeState<GameState_Battle>();
  // The log was cleared after the machine's start, so the complaint about the duration must come
  // from entering the battle.
  EXPECT_EQ(te.Logs().ContainsSubstring(engine::LogLevel::Error, "BattleOverShowVictoryDuration"), c.error);
  te.Step(2);
  // The larger frames are set only after the battle was entered and stepped at the usual rate. The
  // cap on a frame's time is raised first, so that it does not cut the 0.5 s frames.
  engine::Time::SetMaxDelta(1.f);
  te.Clock().SetFrameDelta(c.frame);
  engine::Time::SetScale(c.scale);
  te.Step(1);  // the new frame and scale are in use
  Publish(StateEventBattleOver(c.isWin));
  // Twelve updates are twice the longest finite case, so -1 here stands for "never".
  EXPECT_EQ(UpdatesUntilSettlement(12), c.updates);
}

// Updates are the duration divided by frame times scale: 2 / 0.5 = 4, at double speed 2 / 1 = 2,
// and 3 / 0.5 = 6 with the longer setting. At scale 0 no time adds up. A duration of 0 is reported
// and replaced by 2, which gives 4 again.
INSTANTIATE_TEST_SUITE_P(
    Frames, DisplayTimeTest,
    ::testing::Values(DisplayCase{.name = "VictoryAtHalfSecondFrames", .updates = 4},
                      DisplayCase{.name = "DefeatAlike", .isWin = false, .updates = 4},
                      DisplayCase{.name = "DoubleSpeed", .scale = 2.f, .updates = 2},
                      DisplayCase{.name = "NeverAtTimeScaleZero", .scale = 0.f, .updates = -1},
                      DisplayCase{.name = "ThreeSecondsFromTheSettings", .duration = 3.f, .updates = 6},
                      DisplayCase{.name = "NoPositiveDurationShowsTwo", .duration = 0.f, .updates = 4, .error = true}),
    [](const auto& p) { return p.param.name; });

}  // namespace
