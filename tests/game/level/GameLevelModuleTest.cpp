// The level module: the start of a run (highest level, current level, the stored level repaired),
// the managers' walks and the level-ready messages with five recording managers, the level timer,
// and the results of a battle (gold, next level, award cells, analytics).
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/log/FloatText.h"
#include "engine/time/Time.h"
#include "game/shell/events/GameLevelChangeEvent.h"
#include "game/shell/events/StateEventBattleOver.h"
#include "game/shell/events/StateEventLevelReady.h"
#include "tests/game/level/LevelFixture.h"

namespace leveltest {
namespace {

// A level manager of the real type at its real path that records its calls and keeps its ready
// flag as the real manager does.
template <class Base>
class Recording : public Base {
 public:
  // Prefix of each entry in the log, as in "Battle.Prepare".
  std::string name;
  // One list shared by the recorders and owned by the fixture, so it shows the order across
  // managers. Setup must fill it in before the first call, because Log uses it without a check.
  std::vector<std::string>* calls = nullptr;
  // Prepares (and calls back) only when not ready: the player and map-edit controllers.
  bool preparesOnlyOnce = false;
  // Battle end leaves it not ready: the enemy and player controllers.
  bool notReadyAfterBattle = false;
  // The level's end after a battle leaves it not ready: the battle and map controllers.
  bool notReadyAfterLevel = false;
  // Counted and kept out of the log, so timer tests can take many steps and the call lists stay
  // comparable.
  int updates = 0;
  // Lets a test look at the module in the middle of a walk. It runs before the ready flag changes.
  std::function<void()> onPrepare;

  // Flag and overrides replace those of the real manager, so readiness changes only through the
  // rules set above and through SetIsReady.
  bool IsReady() const override { return ready; }
  void SetIsReady(bool value) override { ready = value; }
  // None of the recording overrides calls the base class, so a walk leaves no effect beyond the
  // log, the flag and the callback.
  void OnLevelInit() override { Log("OnLevelInit"); }
  void LoadData() override { Log("LoadData"); }
  // The call is logged even if nothing is prepared. The flag is set before the callback, because
  // the module checks inside the callback whether all five are ready, and this manager has to
  // count among them.
  void Prepare(std::function<void()> readyCall) override {
    Log("Prepare");
    if (onPrepare) onPrepare();
    // A ready manager of this sort returns without calling back, so it gives the module no
    // occasion to announce the level. The number of ready messages depends on this.
    if (preparesOnlyOnce && ready) return;
    ready = true;
    readyCall();
  }
  void OnBattleBegin() override { Log("OnBattleBegin"); }
  void OnBattleEnd(bool isWin) override {
    Log(isWin ? "OnBattleEnd(win)" : "OnBattleEnd(loss)");
    if (notReadyAfterBattle) ready = false;
  }
  // Leaving for the lineup editor passes false and keeps the flag. Only an end after a battle can
  // clear it.
  void OnLevelEnd(bool enteredBattle) override {
    Log(enteredBattle ? "OnLevelEnd(true)" : "OnLevelEnd(false)");
    if (enteredBattle && notReadyAfterLevel) ready = false;
  }
  void OnUpdate() override { ++updates; }
  void OnLateUpdate() override { Log("OnLateUpdate"); }

  bool ready = false;

 private:
  void Log(const std::string& call) { calls->push_back(name + "." + call); }
};

// Offers two ways to run the module: against five recorders that show the calls, or against the
// real scene of LevelFixture for tests that need a world, coins and a map.
class LevelModuleFixture : public LevelFixture {
 protected:
  // The five recorders under their paths; `skip` leaves one path empty.
  void RecordingScene(const std::string& skip = "") {
    auto root = te.Create("MapRoot");
    // Creates a named child of MapRoot. The module looks its managers up by path, so both the name
    // and the parent matter.
    const auto at = [this, &root](const char* name) { return te.Create(name, engine::MakeRef(root->GetTransform())); };
    if (skip != "Battle")
      Setup(recBattle = &at("BattleRoot")->AddComponent<Recording<GameBattleController>>(), "Battle");
    if (skip != "Map") Setup(recMap = &at("IslandRoot")->AddComponent<Recording<GameMapController>>(), "Map");
    if (skip != "Enemy")
      Setup(recEnemy = &at("EnemyController")->AddComponent<Recording<GameEnemyController>>(), "Enemy");
    if (skip != "Player")
      Setup(recPlayer = &at("PlayerController")->AddComponent<Recording<GamePlayerController>>(), "Player");
    // This controller sits on an object of its own and not below MapRoot.
    if (skip != "MapEdit")
      Setup(
          recMapEdit = &te.Create("MapRootPlayerMapEditController")->AddComponent<Recording<PlayerMapEditController>>(),
          "MapEdit");
    // Gives each recorder the readiness rules of its real counterpart. The null checks are for the
    // one that was skipped.
    if (recBattle) recBattle->notReadyAfterLevel = true;
    if (recMap) recMap->notReadyAfterLevel = true;
    if (recEnemy) recEnemy->notReadyAfterBattle = true;
    // The player controller has both rules: battle end makes it not ready, and until then a
    // further Prepare does not call back.
    if (recPlayer) recPlayer->notReadyAfterBattle = recPlayer->preparesOnlyOnce = true;
    if (recMapEdit) recMapEdit->preparesOnlyOnce = true;
  }
  // A template, because the recorders have different base classes and share no type that holds
  // "name" and "calls".
  template <class T>
  void Setup(T* manager, const char* name) {
    manager->name = name;
    manager->calls = &calls;
  }
  // Counts in the shared list, so level changes and battle ends recorded in between do not disturb
  // it.
  int ReadyMessages() const { return static_cast<int>(std::count(published.begin(), published.end(), "LevelReady")); }
  int BattleOverMessages(bool isWin) const {
    return static_cast<int>(
        std::count(published.begin(), published.end(), isWin ? "BattleOver(win)" : "BattleOver(loss)"));
  }
  // Three message types go into one list. Called after the start of the level, so messages of the
  // start are not counted.
  void RecordStateMessages() {
    Record<StateEventLevelReady>([](const StateEventLevelReady&) { return std::string("LevelReady"); });
    Record<StateEventBattleOver>([](const StateEventBattleOver& m) {
      return std::string(m.IsBattleWin ? "BattleOver(win)" : "BattleOver(loss)");
    });
    Record<GameLevelChangeEvent>(
        [](const GameLevelChangeEvent& m) { return "LevelChange " + std::to_string(m.Level); });
  }

  std::vector<std::string> calls;
  // Remains null if the recorder was skipped.
  Recording<GameBattleController>* recBattle = nullptr;
  Recording<GameMapController>* recMap = nullptr;
  Recording<GameEnemyController>* recEnemy = nullptr;
  Recording<GamePlayerController>* recPlayer = nullptr;
  Recording<PlayerMapEditController>* recMapEdit = nullptr;
};

// ---- Start of a run.

struct StartCase {
  std::string name;
  // Rows "ID,LimitTime,AwardRes,GridsNum"; none: no table.
  std::vector<std::string> levels = {};
  // What the profile holds when the module starts: the level to play and, below, the highest level
  // finished.
  int profileLevel = 1;
  int maxLevelRecord = 0;
  // Afterwards.
  int maxLevelID = 0;
  // The level that is played. It can differ from the stored one, as in a finished game.
  int currentLevelId = 0;
  int storedLevel = 0;
  int storedRecord = 0;
  // LevelChange is expected just where a stored level is taken over as it is.
  std::vector<std::string> published = {};
};

// Names the case in failure output.
void PrintTo(const StartCase& c, std::ostream* os) {
  *os << c.name;
}

class LevelStartTest : public LevelModuleFixture, public ::testing::WithParamInterface<StartCase> {};

TEST_P(LevelStartTest, TakesTheHighestAndTheCurrentLevel) {
  const StartCase& c = GetParam();
  // Without rows the table text is emptied and never registered, so the module meets a missing
  // table and not one with a header alone.
  if (c.levels.empty())
    levels.clear();
  else
    SetLevels(c.levels);
  if (!c.levels.empty()) assets.AddText("ConfLevels", levels);
  // The first start writes the new profile; this run starts on the stored values.
  Start();
  // Written straight into the profile, so values that normal play would not leave behind, such as
  // level 9 of 3, can be tried.
  UserInfo().Setlevel(c.profileLevel);
  UserInfo().SetMaxLevelRecord(c.maxLevelRecord);
  RecordStateMessages();
  // A module of its own, because Initialization works only once per module and has to see the
  // values just stored.
  GameLevelModule module;
  module.Initialization();
  EXPECT_EQ(module.MaxLevelID(), c.maxLevelID);
  EXPECT_EQ(module.currentLevelId(), c.currentLevelId);
  EXPECT_EQ(UserInfo().level(), c.storedLevel);
  EXPECT_EQ(UserInfo().MaxLevelRecord(), c.storedRecord);
  EXPECT_EQ(published, c.published);
  ASSERT_NE(module.UnitLoader(), nullptr);
  EXPECT_EQ(module.UnitLoader()->ThreadNum, 20);
  // Compares two truths: errors were logged exactly when the case has no levels. A needless error
  // in the other cases fails as well.
  EXPECT_EQ(te.Logs().Count(engine::LogLevel::Error) > 0, c.levels.empty()) << "an error only without levels";
}

// The highest number, 7, is not in the last row. A maximum taken over the ids would give 7, and
// the last row gives 3.
const std::vector<std::string> kFileOrder1273 = {"1,60,101:40,4", "2,60,101:40,4", "7,60,101:40,4", "3,60,101:40,4"};

// A record equal to the last level makes level 3 the current one but leaves the stored 2 untouched
// and announces nothing. A stored 9 is above 3, so both the level and the record are written back
// as 3, again without a message. Without a table the current level is -1, the highest is 0, and
// the profile is not written.
INSTANTIATE_TEST_SUITE_P(Profiles, LevelStartTest,
                         ::testing::Values(StartCase{.name = "TheHighestLevelIsTheLastRowInFileOrder",
                                                     .levels = kFileOrder1273,
                                                     .maxLevelID = 3,
                                                     .currentLevelId = 1,
                                                     .storedLevel = 1,
                                                     .published = {"LevelChange 1"}},
                                           StartCase{.name = "ALevelBelowTheLast",
                                                     .levels = kFileOrder1273,
                                                     .profileLevel = 2,
                                                     .maxLevelRecord = 1,
                                                     .maxLevelID = 3,
                                                     .currentLevelId = 2,
                                                     .storedLevel = 2,
                                                     .storedRecord = 1,
                                                     .published = {"LevelChange 2"}},
                                           StartCase{.name = "AFinishedGamePlaysTheLastLevel",
                                                     .levels = kFileOrder1273,
                                                     .profileLevel = 2,
                                                     .maxLevelRecord = 3,
                                                     .maxLevelID = 3,
                                                     .currentLevelId = 3,
                                                     .storedLevel = 2,
                                                     .storedRecord = 3},
                                           StartCase{.name = "AStoredLevelBeyondTheLastIsRepaired",
                                                     .levels = kFileOrder1273,
                                                     .profileLevel = 9,
                                                     .maxLevelID = 3,
                                                     .currentLevelId = 3,
                                                     .storedLevel = 3,
                                                     .storedRecord = 3},
                                           StartCase{.name = "NoLevelTableLeavesTheProfileAlone",
                                                     .profileLevel = 2,
                                                     .maxLevelRecord = 1,
                                                     .maxLevelID = 0,
                                                     .currentLevelId = -1,
                                                     .storedLevel = 2,
                                                     .storedRecord = 1}),
                         [](const auto& p) { return p.param.name; });

TEST_F(LevelModuleFixture, OnlyTheDebugOptionChangesTheLevelOfAFinishedGame) {
  SetLevels({"1,60,101:40,4", "2,60,101:40,4", "3,60,101:40,4"});
  // The record equals the last level, so the game counts as finished and SetLevelID(1) is ignored.
  GameLevelModule& module = StartLevel(3, 3);
  module.SetLevelID(1);
  EXPECT_EQ(module.currentLevelId(), 3);
  EXPECT_TRUE(module.IsMaxLevel());
  // This way round the check also writes the profile's level but leaves the record at 3.
  module.GmSetLevelID(1);
  EXPECT_EQ(module.currentLevelId(), 1);
  EXPECT_EQ(UserInfo().level(), 1);
  EXPECT_EQ(UserInfo().MaxLevelRecord(), 3);
  // The record is still 3, so a second run of the start would move the current level from 1 back
  // to 3.
  module.Initialization();
  EXPECT_EQ(module.currentLevelId(), 1) << "a second Initialization does nothing";
}

// ---- The managers' walks.

TEST_F(LevelModuleFixture, LevelReadyAtEveryCallbackThatFindsAllFiveReady) {
  GameLevelModule& module = StartLevel();
  RecordingScene();
  RecordStateMessages();
  bool loaderOnDuringWalk = false;
  // The hook sits on the last manager of the walk, so a loader switched on at any earlier manager
  // would be seen here.
  recMapEdit->onPrepare = [&] { loaderOnDuringWalk = loaderOnDuringWalk || module.UnitLoader()->isOn; };

  module.OnEnterLobby();
  recMapEdit->onPrepare = nullptr;
  EXPECT_FALSE(loaderOnDuringWalk);
  // No manager is ready at first, so the callbacks of the first four find someone missing. Only
  // the fifth finds all ready.
  EXPECT_EQ(ReadyMessages(), 1) << "first entry of the run";
  // Each manager runs through all three calls before the next one begins, so an earlier manager is
  // prepared when a later one loads its data.
  EXPECT_EQ(calls,
            (std::vector<std::string>{"Battle.OnLevelInit", "Battle.LoadData", "Battle.Prepare", "Map.OnLevelInit",
                                      "Map.LoadData", "Map.Prepare", "Enemy.OnLevelInit", "Enemy.LoadData",
                                      "Enemy.Prepare", "Player.OnLevelInit", "Player.LoadData", "Player.Prepare",
                                      "MapEdit.OnLevelInit", "MapEdit.LoadData", "MapEdit.Prepare"}));
  EXPECT_EQ(module.BattleMgr().Get(), recBattle);
  EXPECT_EQ(module.MapMgr().Get(), recMap);
  EXPECT_EQ(module.EnemyCtrl().Get(), recEnemy);
  EXPECT_EQ(module.PlayerCtrl().Get(), recPlayer);
  EXPECT_EQ(module.playerMapController().Get(), recMapEdit);
  EXPECT_TRUE(module.UnitLoader()->isOn) << "the loader is switched on after the walk";

  // This leaves four managers not ready: the enemy and player after the battle, the battle and map
  // after the level. MapEdit stays ready.
  module.BattleBegin();
  module.BattleEnd(true, false);
  module.LevelEnd();
  calls.clear();
  module.OnEnterLobby();
  // MapEdit does not call back this time. Battle, Map and Enemy call back while the player is
  // still not ready, so the one new message comes from the player's callback.
  EXPECT_EQ(ReadyMessages(), 2) << "once more after a battle";

  // The editor clears no flag. Battle, Map and Enemy each call back and find all five ready, which
  // gives three messages. The other two are ready and prepare only once, so they stay silent: 2 +
  // 3 = 5.
  module.EditLineup();
  module.OnEnterLobby();
  EXPECT_EQ(ReadyMessages(), 5) << "three times on a return from the lineup editor";
  // Three entries into the lobby have taken place by now, so registering on each entry would show
  // here or in the message counts.
  EXPECT_EQ(module.battleMgrDic.size(), 5u) << "registered once per run";
}

TEST_F(LevelModuleFixture, EveryWalkFollowsTheRegistrationOrder) {
  GameLevelModule& module = StartLevel();
  RecordingScene();
  module.OnEnterLobby();
  // Drops the calls of entering the lobby, so the list below starts with the battle.
  calls.clear();
  module.BattleBegin();
  module.LateUpdate();
  module.BattleEnd(false, false);
  // EditLineup and LevelEnd both arrive as OnLevelEnd and differ in the argument: false for the
  // editor, true after a battle.
  module.EditLineup();
  module.LevelEnd();
  // Built by two loops, calls outside and managers inside: each call reaches all five before the
  // next call starts.
  std::vector<std::string> expected;
  for (const char* call :
       {"OnBattleBegin", "OnLateUpdate", "OnBattleEnd(loss)", "OnLevelEnd(false)", "OnLevelEnd(true)"})
    for (const char* manager : {"Battle", "Map", "Enemy", "Player", "MapEdit"})
      expected.push_back(std::string(manager) + "." + call);
  EXPECT_EQ(calls, expected);
}

TEST_F(LevelModuleFixture, AMissingManagerIsReportedAndTheLevelNeverReady) {
  GameLevelModule& module = StartLevel();
  // The gap is in the middle of the order, so the test also shows that the walk goes on to MapEdit
  // after it.
  RecordingScene("Player");
  RecordStateMessages();
  module.OnEnterLobby();
  EXPECT_TRUE(te.Logs().Contains(engine::LogLevel::Info,
                                 " 找不到 关卡战场管理器 GamePlayerController, MapRoot/PlayerController"));
  EXPECT_FALSE(module.PlayerCtrl());
  // The four others become ready and call back, but the absent fifth keeps the condition from
  // being met.
  EXPECT_EQ(ReadyMessages(), 0);
  // Four managers with three calls each.
  EXPECT_EQ(calls.size(), 12u) << "the four others are walked";
  // A level that never became ready can still be put into battle, and the update must pass over
  // the empty place.
  module.BattleBegin();
  module.Update();
  EXPECT_EQ(recBattle->updates, 1);
}

// ---- The level timer.

struct TimerCase {
  std::string name;
  // Seconds, written into the level table as text. Zero is allowed and gives no updating step.
  float limitTime = 0;
  // Steps that update the managers before the time-out step.
  int updates = 0;
  // The battle state's handler ends the battle on the message.
  bool handlerEndsBattle = false;
};

// Failure output names the case.
void PrintTo(const TimerCase& c, std::ostream* os) {
  *os << c.name;
}

class LevelTimerTest : public LevelModuleFixture, public ::testing::WithParamInterface<TimerCase> {};

// Time is taken off in steps that still update the managers. Only a step that begins with no time
// left ends the battle, so the message comes one step after the time has run out.
TEST_P(LevelTimerTest, TheFirstStepWithoutTimeLeftEndsTheBattleOnce) {
  const TimerCase& c = GetParam();
  // The limit goes to level 2, which is the level started. Level 1 has 60 seconds, so reading the
  // wrong row would fail.
  SetLevels({"1,60,101:40,4", "2," + engine::FloatText(c.limitTime) + ",101:40,4"});
  GameLevelModule& module = StartLevel(2);
  // 1/64 has an exact binary form, so subtracting it from 2 again and again reaches exactly 0
  // after 128 steps. With a step such as 0.02, rounding could shift the count by one.
  engine::Time::SetFixedDelta(1.f / 64);
  RecordingScene();
  RecordStateMessages();
  module.OnEnterLobby();
  // Ends the battle from inside the publishing of the message, so the module is called back while
  // its own Update is still running.
  if (c.handlerEndsBattle)
    OpenBus().Subscribe<StateEventBattleOver>(EventBus::EventHandler<StateEventBattleOver>::FromCallable(
        [&module](const StateEventBattleOver& m) { module.BattleEnd(m.IsBattleWin, false); }));
  // Clears what the start reported, so the list must hold only the entry into this level.
  analytics.clear();
  module.BattleBegin();
  EXPECT_FLOAT_EQ(module.LevelLeftSeconds(), c.limitTime);
  EXPECT_EQ(analytics, (std::vector<std::string>{"EnterLevel 2"}));

  for (int step = 1; step <= c.updates; ++step) {
    module.Update();
    // ASSERT stops at the first early message, and the text tells at which step it came.
    ASSERT_EQ(BattleOverMessages(false), 0) << "step " << step;
  }
  EXPECT_EQ(recBattle->updates, c.updates);
  EXPECT_LE(module.LevelLeftSeconds(), 0.f) << "the last updating step brought the time to zero or below";
  module.Update();
  EXPECT_EQ(BattleOverMessages(false), 1) << "step " << c.updates + 1;
  EXPECT_EQ(recBattle->updates, c.updates) << "the time-out step updates no manager";
  // Further steps must neither repeat the message nor update the managers, even if nobody has
  // ended the battle.
  for (int step = 0; step < 10; ++step) module.Update();
  EXPECT_EQ(BattleOverMessages(false), 1);
  EXPECT_EQ(recBattle->updates, c.updates);
  // The module announces the end but does not leave the battle itself: without the handler it is
  // still in battle here.
  EXPECT_EQ(module.IsInBattle(), !c.handlerEndsBattle);
}

// The part step: 0.05 seconds are 3.2 steps. After three steps 0.003125 seconds are left, so the
// fourth still updates and takes the time below zero, and the fifth ends the battle. With a limit
// of 0 the very first step ends it.
INSTANTIATE_TEST_SUITE_P(
    Limits, LevelTimerTest,
    ::testing::Values(TimerCase{.name = "TwoSecondsAre128Steps", .limitTime = 2, .updates = 128},
                      TimerCase{.name = "ThePartStepStillUpdates", .limitTime = 0.05f, .updates = 4},
                      TimerCase{.name = "NoTimeEndsAtTheFirstStep", .limitTime = 0, .updates = 0},
                      TimerCase{
                          .name = "TheBattleStateEndsIt", .limitTime = 2, .updates = 128, .handlerEndsBattle = true}),
    [](const auto& p) { return p.param.name; });

TEST_F(LevelModuleFixture, OutOfBattleOnlyTheLoaderIsServed) {
  GameLevelModule& module = StartLevel();
  RecordingScene();
  BuildScene();  // a battle world for the spawn request (the recorders stay registered)
  // The real controller gets a world of its own, while the module goes on walking the recorders.
  battle->OnLevelInit();
  module.OnEnterLobby();
  // Made after entering the lobby, which is what switches the loader on. The request waits in the
  // loader until the next Update.
  battle->GenOneUnit(CreateParams(0, 1, 1, EmCampType::Enemy, {0, 1}, {}, engine::Quaternion::Identity(), 0, {}));
  module.Update();
  EXPECT_EQ(battle->BattleWorld()->UnitsDic.Count(), 1u) << "served in the lobby";
  // The same Update that served the spawn must not reach the managers, since no battle has begun.
  EXPECT_EQ(recBattle->updates, 0);
  EXPECT_EQ(module.LevelLeftSeconds(), 0.f);
}

// ---- Results of a battle.

struct ResultCase {
  std::string name;
  int level = 0;
  int maxLevelRecord = 0;
  bool isWin = false;
  bool isQuit = false;
  // Coins picked up during the battle. They are paid on top of the award and also after a loss.
  int dropped = 7;
  // Afterwards.
  int paid = 0;
  // Expected of the module and of the profile alike, so a change of level must also be stored.
  int currentLevelId = 0;
  int storedRecord = 0;
  // Cells of map 1 afterwards. Four is what it has at the start, so this value means that nothing
  // was added.
  std::size_t mapCells = 4;
  std::vector<std::string> published = {};
  std::vector<std::string> analytics = {};
};

// Failure output shows the name only.
void PrintTo(const ResultCase& c, std::ostream* os) {
  *os << c.name;
}

class BattleResultTest : public LevelModuleFixture, public ::testing::WithParamInterface<ResultCase> {};

// Payment and progress belong to GameResult, the closing report to BattleEnd. The last analytics
// entry gives the way it ended: 0 a win, 1 a loss, 2 a quit.
TEST_P(BattleResultTest, PaysAdvancesAndReports) {
  const ResultCase& c = GetParam();
  // Level 4 grows map 1 (four cells) to five cells, level 5 to six.
  SetLevels({"1,60,101:x,4", "2,60,102:50,4", "3,60,101:60,4", "4,60,101,5", "5,60,101:80,6"});
  GameLevelModule& module = StartLevel(c.level, c.maxLevelRecord);
  BuildScene();
  battle->OnLevelInit();
  // Puts the real battle controller into the module, whose world holds the dropped coins set next.
  module.SetBattleMgr(battle);
  World().totalGoldCount = c.dropped;
  // The amounts before the result are kept, so the checks work on the differences and do not
  // depend on what a new profile owns.
  const int gold = User().GetGoodsCount(101);
  const int stamina = User().GetGoodsCount(102);
  RecordStateMessages();
  analytics.clear();

  // A quit goes straight to BattleEnd. GameResult is left out, so the seven dropped coins are not
  // paid either.
  if (c.isQuit) {
    module.BattleEnd(c.isWin, true);
  } else {
    // GameResult has to come first: the expected analytics list coins and cells ahead of the
    // level's end.
    module.GameResult(c.isWin);
    module.BattleEnd(c.isWin, false);
  }
  EXPECT_EQ(User().GetGoodsCount(101) - gold, c.paid);
  // Goods 102 must not change even where the award names them.
  EXPECT_EQ(User().GetGoodsCount(102), stamina) << "every award is paid in gold";
  EXPECT_EQ(module.currentLevelId(), c.currentLevelId);
  EXPECT_EQ(UserInfo().level(), c.currentLevelId);
  EXPECT_EQ(UserInfo().MaxLevelRecord(), c.storedRecord);
  EXPECT_EQ(MapGridManager::Instance().GetMapDataList(1)->size(), c.mapCells);
  EXPECT_EQ(published, c.published);
  EXPECT_EQ(analytics, c.analytics);
}

// The win on level 3 pays 60 + 7 = 67, and its reports name level 3 although level 4 is already
// current. Level 4 wants five cells and the map has four, so one is added; going from level 4 to 5
// adds two. An amount that cannot be read, "101:x" or "101" without a colon, counts as 0 and
// leaves the 7 coins. Winning level 5 pays 80 + 7 = 87 but has no next level, so no change is
// announced and the record becomes or stays 5.
INSTANTIATE_TEST_SUITE_P(
    Results, BattleResultTest,
    ::testing::Values(
        ResultCase{.name = "AWinPaysTheAwardAndMovesOn",
                   .level = 3,
                   .isWin = true,
                   .paid = 67,
                   .currentLevelId = 4,
                   .mapCells = 5,
                   .published = {"LevelChange 4"},
                   .analytics = {"GetRes level:3 coin:67", "GetRes level:3 grid:1", "LevelEnd 0"}},
        ResultCase{.name = "ALossPaysTheDroppedCoins",
                   .level = 3,
                   .paid = 7,
                   .currentLevelId = 3,
                   .analytics = {"GetRes level:3 coin:7", "LevelEnd 1"}},
        ResultCase{.name = "ALossWithoutCoinsReportsNoCoins",
                   .level = 3,
                   .dropped = 0,
                   .currentLevelId = 3,
                   .analytics = {"LevelEnd 1"}},
        ResultCase{
            .name = "AQuitPaysNothing", .level = 3, .isQuit = true, .currentLevelId = 3, .analytics = {"LevelEnd 2"}},
        ResultCase{.name = "AnAwardThatIsNotANumberPaysNone",
                   .level = 1,
                   .isWin = true,
                   .paid = 7,
                   .currentLevelId = 2,
                   .published = {"LevelChange 2"},
                   .analytics = {"GetRes level:1 coin:7", "LevelEnd 0"}},
        ResultCase{.name = "AnAwardInOtherGoodsIsPaidInGold",
                   .level = 2,
                   .isWin = true,
                   .paid = 57,
                   .currentLevelId = 3,
                   .published = {"LevelChange 3"},
                   .analytics = {"GetRes level:2 coin:57", "LevelEnd 0"}},
        ResultCase{.name = "AnAwardWithoutColonPaysNone",
                   .level = 4,
                   .isWin = true,
                   .paid = 7,
                   .currentLevelId = 5,
                   .mapCells = 6,
                   .published = {"LevelChange 5"},
                   .analytics = {"GetRes level:4 coin:7", "GetRes level:4 grid:2", "LevelEnd 0"}},
        ResultCase{.name = "TheFirstWinOfTheLastLevelRecordsIt",
                   .level = 5,
                   .isWin = true,
                   .paid = 87,
                   .currentLevelId = 5,
                   .storedRecord = 5,
                   .analytics = {"GetRes level:5 coin:87", "LevelEnd 0"}},
        ResultCase{.name = "ALaterWinOfTheLastLevelOnlyPays",
                   .level = 5,
                   .maxLevelRecord = 5,
                   .isWin = true,
                   .paid = 87,
                   .currentLevelId = 5,
                   .storedRecord = 5,
                   .analytics = {"GetRes level:5 coin:87", "LevelEnd 0"}}),
    [](const auto& p) { return p.param.name; });

}  // namespace
}  // namespace leveltest
