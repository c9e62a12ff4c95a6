// The road of the game through "GameMainFsm" on the shipped data: the lobby, a battle, its
// settlement, the lobby again and the lineup editor, with what each state calls and publishes.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log/Format.h"
#include "game/battle/UIBattleDialog.h"
#include "game/battle/UIContinue.h"
#include "game/config/CameraConfig.h"
#include "game/config/ConstGoodsID.h"
#include "game/mapgrid/MapGridManager.h"
#include "game/lobby/UIMainDialog.h"
#include "game/shell/DialogUtil.h"
#include "engine/input/ScriptedInput.h"
#include "game/battle/BattleWorld.h"
#include "game/battle/UnitAgent.h"
#include "game/battle/UnitData.h"
#include "game/battle/UnitView.h"
#include "game/shell/events/DisableDrayEvent.h"
#include "game/shell/events/LobbyDisableDrayEvent.h"
#include "game/shell/events/LobbyDrayUnitEvent.h"
#include "game/shell/events/StateEventBattleBegin.h"
#include "game/shell/events/StateEventBattleOver.h"
#include "game/shell/events/StateEventBattleSplite.h"
#include "game/shell/events/StateEventLevelReady.h"
#include "game/shell/events/StateEventQuitBattle.h"
#include "game/shell/events/UIEventGameVictory.h"
#include "game/shell/events/UIEventLobbyBack.h"
#include "game/shell/events/UIEventLobbyClickBattle.h"
#include "game/shell/events/UIEventLobbyClickLineup.h"
#include "tests/game/shell/GameFlowFixture.h"

namespace flowtest {
namespace {

using Com::Qarn::Dialogs::DialogUtil;

// Plays the game on the shipped data by publishing bus messages and stepping frames, then compares
// state names, gold and recorded messages with exact expectations. StartGame boots, steps until
// the bus exists, subscribes the recorders and waits for the lobby; the recorders append to
// `published`, which a test clears to begin a new stretch. Handlers run inside the publish, so a
// check straight after it sees what the message did at once, while a step in between shows what
// waits for an update. Scene builds and splash calls are counted over the whole run.
class GameFlowTest : public GameFlowFixture {
 protected:
  // Through the start-up into the ready lobby, recording the messages the road is told by.
  void StartGame() {
    Boot();
    te.Step(3);  // the bus exists from the preload on
    // Three frames in is still ahead of the lobby's entry in frame 5, so the level's first ready
    // is on record.
    RecordRoad();
    // A failing ASSERT leaves just this helper and the calling test runs on, so read later
    // failures in the light of this one.
    ASSERT_TRUE(StepUntilLobbyReady());
  }
  void RecordRoad() {
    // The text is made while the message is handled, so it names the state the machine was in at
    // that moment, not the one it reaches later.
    Record<StateEventLevelReady>([this](const StateEventLevelReady&) { return "ready in " + Current(); });
    Record<StateEventBattleSplite>([](const StateEventBattleSplite&) { return std::string("panels"); });
    Record<StateEventBattleBegin>([this](const StateEventBattleBegin&) { return "begin in " + Current(); });
    Record<StateEventBattleOver>([](const StateEventBattleOver& m) {
      return std::string("over ") + (m.IsBattleWin ? "win" : "loss");
    });
    // The amount is part of the text, so comparing the lists also checks the coins: a count of 80
    // gives "victory 80".
    Record<UIEventGameVictory>([](const UIEventGameVictory& m) { return engine::Format("victory {0}", m.count); });
  }
  int Gold() { return GameClient::User()->GetGoodsCount(ConstGoodsID::Coin); }
  int BuiltScenes() {
    int n = 0;
    // A true comparison adds 1. BuildGameMain leaves the note, so a second load of the scene would
    // give 2.
    for (const std::string& s : Trace()) n += s == "GameMain built";
    return n;
  }
  // Steps until the splice has ended and the battle world runs.
  bool StepUntilBattleBegins() {
    // Watches the record, not the world, so RecordRoad must have run. The prefix is enough, as the
    // state's name follows it ("begin in Battle"). A begin left from an earlier battle would
    // satisfy the search too: clear `published` before waiting for a second one.
    return te.StepUntil(
        [this] {
          for (const std::string& p : published)
            if (p.rfind("begin", 0) == 0) return true;
          return false;
        },
        100);
  }
  engine::Ref<UIContinue> ResultDialog() {
    // The first match in the queue is returned. With none, the empty reference tests as false,
    // which is how the quit test shows that no result was opened.
    for (const auto& d : DialogUtil::dialogQueue)
      if (engine::Ref<UIContinue> c = d.As<UIContinue>()) return c;
    return {};
  }
};

// One round in a single run, each leg starting from the gold, level and loaded scene the last one
// left. The counts of builds, splashes and problems at the end cover all legs together.
TEST_F(GameFlowTest, LobbyBattleSettlementLobbyEditorLobby) {
  StartGame();
  EXPECT_EQ(published, (std::vector<std::string>{"ready in Lobby", "panels"}))
      << "the first ready opens the lobby after the splash delay";
  EXPECT_TRUE(DialogUtil::IsDialogShowing<UIMainDialog>());
  EXPECT_TRUE(DialogUtil::IsDialogShowing<UIBattleDialog>());

  published.clear();
  // The lobby keeps this click for its next update, hence the step before the check. The lineup
  // click further down changes the state within the publish.
  Publish(UIEventLobbyClickBattle());
  te.Step(1);
  ASSERT_EQ(Current(), "Battle");
  EXPECT_TRUE(GameClient::Level()->LevelModule()->IsInBattle()) << "the battle began on entry";
  ASSERT_TRUE(StepUntilBattleBegins());
  EXPECT_TRUE(battle->BattleWorld()->beginBattle) << "the splice end started the world";

  // Gold is read on both sides of the publish with no step between, so `paid` is what the handler
  // credited at once. The sum depends on the shipped tables; it is therefore not written here but
  // carried into the victory text expected below.
  const int goldBefore = Gold();
  published.clear();
  Publish(StateEventBattleOver(true));
  const int paid = Gold() - goldBefore;
  EXPECT_GT(paid, 0) << "the result paid the win";
  EXPECT_EQ(Current(), "Battle") << "the result is shown first";
  ASSERT_TRUE(StepUntilState("Settlement"));
  engine::Ref<UIContinue> result = ResultDialog();
  ASSERT_TRUE(result) << "the result dialog is open";
  // The victory message follows within this call, before another frame. "over win" is still in the
  // list because the last clear came before the battle over was published.
  result->OnClickContinue();
  EXPECT_EQ(published, (std::vector<std::string>{"over win", engine::Format("victory {0}", paid)}))
      << "the settlement flies the coins the result paid";
  published.clear();
  te.Step(1);
  EXPECT_EQ(Current(), "Lobby");
  ASSERT_TRUE(StepUntilLobbyReady());
  EXPECT_EQ(published, (std::vector<std::string>{"over win", "over loss", "ready in Lobby", "panels"}))
      << "the level's end on leaving the settlement (its world's last words reach nobody); the lobby sets the "
         "level up again at once: one ready, one refresh of the kept dialog";

  published.clear();
  Publish(UIEventLobbyClickLineup());
  EXPECT_EQ(Current(), "EditLineup") << "at once, inside the publish";
  te.Step(3);
  Publish(UIEventLobbyBack());
  EXPECT_EQ(Current(), "Lobby");
  ASSERT_TRUE(StepUntilLobbyReady());
  // These frames run past the first ready, so that later ones get on record and one too many would
  // show as well. The list has four refreshes to three readies: one stands ahead of them, and one
  // follows each.
  te.Step(3);
  EXPECT_EQ(published, (std::vector<std::string>{"panels", "ready in Lobby", "panels", "ready in Lobby", "panels",
                                                 "ready in Lobby", "panels"}))
      << "the lineup editor's return: three readies, each refreshing the lobby";
  EXPECT_EQ(BuiltScenes(), 1) << "GameMain is loaded on the first lobby entry only";
  EXPECT_EQ(SplashesHidden(), 1) << "once per run";
  EXPECT_EQ(Problems(), std::vector<std::string>{});
}

TEST_F(GameFlowTest, ABattleClickBeforeTheLevelIsReadyWaitsForIt) {
  Boot();
  te.Step(3);
  RecordRoad();
  te.Step(2);  // frame 5: the lobby entry; GameMain loads and the level gets ready at its end
  ASSERT_EQ(published, (std::vector<std::string>{"ready in Lobby"}));
  // The record has a ready but no "panels" yet, so the lobby is not open and the click has to be
  // kept.
  Publish(UIEventLobbyClickBattle());
  std::vector<std::string> frames;
  // The ready came in frame 5, and 0.5 s are five frames of 0.1 s: the splash count turns 1 in
  // frame 10 and the battle follows in frame 11. Frame 12 shows that the state holds.
  for (int frame = 6; frame <= 12; ++frame) {
    te.Step(1);
    frames.push_back(engine::Format("{0} {1} splash {2}", frame, Current(), SplashesHidden()));
  }
  EXPECT_EQ(frames, (std::vector<std::string>{"6 Lobby splash 0", "7 Lobby splash 0", "8 Lobby splash 0",
                                              "9 Lobby splash 0", "10 Lobby splash 1", "11 Battle splash 1",
                                              "12 Battle splash 1"}))
      << "0.5 s of real time after the ready the splash goes and the lobby opens; the latched click starts the "
         "battle in the next update";
}

TEST_F(GameFlowTest, AQuitSettlesAtOnceAndEndsTheLevelOnce) {
  StartGame();
  Publish(UIEventLobbyClickBattle());
  te.Step(1);
  ASSERT_TRUE(StepUntilBattleBegins());
  const int gold = Gold();
  published.clear();
  Publish(StateEventQuitBattle());
  EXPECT_EQ(Current(), "Settlement") << "inside the publish";
  EXPECT_EQ(published, std::vector<std::string>{"over loss"}) << "the quit's own message, then nothing paid";
  EXPECT_FALSE(ResultDialog()) << "no result dialog";
  EXPECT_EQ(Gold(), gold);
  te.Step(1);
  EXPECT_EQ(Current(), "Lobby") << "on the settlement's first update";
  EXPECT_FALSE(Machine()->HasData("GameQuit"));
  ASSERT_TRUE(StepUntilLobbyReady());
  // Five more frames would let a second level end or a late victory into the list. Its first entry
  // is still the quit's own message, as nothing was cleared since.
  te.Step(5);
  EXPECT_EQ(published, (std::vector<std::string>{"over loss", "over win", "over loss", "ready in Lobby", "panels"}))
      << "the level ends once on leaving the settlement; no gold is flown";
}

// Where the unit stands on the screen.
engine::Vector2 ScreenOfUnit(const EasyBattleSystem::UnitView& unit) {
  // The point is worked out for the camera as it stands now, so let the camera come to rest first.
  // Without a point the throw fails the test instead of pressing somewhere arbitrary.
  const std::optional<engine::Vector2> p = engine::input::ScriptedInput::ScreenPointOf(unit.GetTransform().Position());
  if (!p) throw std::logic_error("no main camera");
  return *p;
}

TEST_F(GameFlowTest, AUnitHeldWhileTheBattleStartsGoesBack) {
  StartGame();
  te.Step(10);  // the lobby camera has arrived
  EasyBattleSystem::UnitView* unit = nullptr;
  // There is no break, so the last friendly unit of the snapshot is taken; the test needs no
  // particular one.
  for (const auto& entry : battle->BattleWorld()->UnitsDic.Snapshot())
    if (entry.second && entry.second->Agent()->Data()->CampType() == EmCampType::Friend) unit = entry.second.Get();
  ASSERT_NE(unit, nullptr) << "the starting army stands on the island";
  const engine::Vector3 start = unit->GetTransform().LocalPosition();  // the island moves on splicing
  // The press is not released in this test: the finger is still down when the battle starts, and
  // the state change itself has to end the drag.
  te.Input().Press(ScreenOfUnit(*unit));
  te.Step(6);  // held past the long press: the unit is lifted
  ASSERT_TRUE(DragManager::isDragging);
  engine::Ref<Camkit::Cameras::CameraPerspective> camera = GameClient::Camera()->CameraPerspective();
  EXPECT_TRUE(camera->DisableMoves()) << "the camera holds still during the drag";
  EXPECT_NE(unit->GetTransform().LocalPosition(), start);

  Publish(UIEventLobbyClickBattle());
  te.Step(1);
  ASSERT_EQ(Current(), "Battle");
  EXPECT_FALSE(camera->DisableMoves()) << "the camera is free again";
  EXPECT_EQ(unit->GetTransform().LocalPosition(), start) << "the unit is back on its cell";
  EXPECT_FALSE(DragManager::currentDrayUnitView.IsSet()) << "nothing is picked";
  EXPECT_FALSE(DragManager::isDragging);
}

TEST_F(GameFlowTest, DragSwitchesAreKeptBetweenVisits) {
  StartGame();
  GameState_Lobby& lobby = State<GameState_Lobby>();
  GameState_EditLineup& editor = State<GameState_EditLineup>();
  EXPECT_TRUE(lobby.allowDray);
  EXPECT_FALSE(editor.allowDrag);
  // Each switch is moved away from its starting value, the lobby's from true to false and the
  // editor's from false to true, so a reset on a later entry would be noticed.
  Publish(LobbyDisableDrayEvent(false));
  Publish(UIEventLobbyClickLineup());
  ASSERT_EQ(Current(), "EditLineup");
  EXPECT_FALSE(GameClient::Camera()->CameraPerspective()->Enabled()) << "off while the camera moves";
  Publish(DisableDrayEvent(true));
  te.Step(10);
  EXPECT_TRUE(GameClient::Camera()->CameraPerspective()->Enabled()) << "on again when the move completes";
  Publish(UIEventLobbyBack());
  ASSERT_TRUE(StepUntilLobbyReady());
  Publish(UIEventLobbyClickLineup());
  EXPECT_TRUE(editor.allowDrag) << "the editor's switch of the last visit";
  Publish(UIEventLobbyBack());
  EXPECT_FALSE(lobby.allowDray) << "the lobby's switch is not reset on entry";
  // The lobby's own switch is off at this point, yet the drag message still stops and frees the
  // camera's moves.
  Publish(LobbyDrayUnitEvent(true));
  EXPECT_TRUE(GameClient::Camera()->CameraPerspective()->DisableMoves());
  Publish(LobbyDrayUnitEvent(false));
  EXPECT_FALSE(GameClient::Camera()->CameraPerspective()->DisableMoves());
}

TEST_F(GameFlowTest, EachStateMovesTheCameraToItsPreset) {
  StartGame();
  const CameraConfig& presets = *CameraConfig::Instance();
  // Bound once for the whole test, which works because the camera sits under the client's object
  // and that is kept across scene loads.
  const engine::Transform& camera = GameClient::Camera()->MainCamera()->GetTransform();
  const int rows = MapGridManager::Instance().TotalMapGridValidRow();
  const auto near = [&camera](const BattleSceneCameraInfo& preset) {
    return (camera.Position() - preset.Position).Magnitude() < 1e-3f;
  };
  // Ten frames, 1 s of game time, let the camera finish its move before its position is judged.
  te.Step(10);
  EXPECT_TRUE(near(presets.GetLobbyInfo(rows))) << "the lobby preset by the island's rows";
  Publish(UIEventLobbyClickLineup());
  te.Step(10);
  EXPECT_TRUE(near(presets.GetLineUpInfo(GameClient::Level()->LevelModule()->currentLevelId())))
      << "the lineup preset by the current level";
  // Gives the check above its meaning: if the presets for the row count and for the level lay in
  // the same place, a lookup by the wrong key would pass unnoticed.
  EXPECT_FALSE(near(presets.GetLineUpInfo(rows))) << "not by the rows (" << rows << ")";
  Publish(UIEventLobbyBack());
  ASSERT_TRUE(StepUntilLobbyReady());
  Publish(UIEventLobbyClickBattle());
  te.Step(12);
  EXPECT_TRUE(near(presets.GetBattleInfo(rows))) << "the battle preset by the island's rows";
}

}  // namespace
}  // namespace flowtest
