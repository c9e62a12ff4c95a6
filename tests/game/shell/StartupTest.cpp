// The start of the game from its start scene: the procedures frame by frame, the order of every
// set-up step, what each step waits for, and the hand-over to "GameMainFsm" and the lobby.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/framework/DebugOptions.h"
#include "game/shell/DialogUtil.h"
#include "game/shell/UIDialogPipeLine.h"
#include "tests/game/shell/GameFlowFixture.h"

namespace flowtest {
namespace {

class StartupTest : public GameFlowFixture {
 protected:
  // "procedure / state / initialised-launched" at the end of the frame.
  std::string Row() {
    return Procedure() + " / " + Current() + " / " + (GameClient::isInitializedDone ? "1" : "0") +
           (GameClient::isBattleLauncherDone ? "1" : "0");
  }
};

TEST_F(StartupTest, FramesOfTheStartUp) {
  Boot();
  EXPECT_FALSE(GamePlay::HasInstance()) << "the procedures are built when the component starts";
  std::vector<std::string> rows;
  std::vector<std::string> traceAt;
  for (int frame = 1; frame <= 6; ++frame) {
    te.Step(1);
    rows.push_back(Row());
    std::string t;
    for (const std::string& s : Trace()) t += s + " ";
    traceAt.push_back(t);
  }
  EXPECT_EQ(rows, (std::vector<std::string>{
                      "Launch / none / 01",       // 1: built and entered; the loader marks at once
                      "Launch / none / 11",       // 2: the client's flag comes after this frame's update
                      "Preload / none / 11",      // 3: the first update finding both flags
                      "Main / LaunchLoading / 11",  // 4: the preload's one update; the machine starts
                      "Main / Lobby / 11",        // 5: the launch state's first update
                      "Main / Lobby / 11",
                  }));
  EXPECT_EQ(Problems(), std::vector<std::string>{});
  EXPECT_EQ(traceAt[2], "User Level Event UIRoot Sound BI ") << "the preload's steps in order, in frame 3";
  EXPECT_EQ(traceAt[4], traceAt[2] + "GameMain built ") << "the lobby loads GameMain at the end of its frame";
}

TEST_F(StartupTest, EachStepFindsWhatItNeeds) {
  Boot();
  te.Step(1);
  EXPECT_TRUE(GamePlay::HasInstance()) << "made when the procedure machine was built";
  EXPECT_EQ(Machine(), nullptr) << "its machine only in ProcedureMain's entry";
  te.Step(2);  // frame 3: the preload
  ASSERT_EQ(Procedure(), "Preload");
  EXPECT_EQ(GameClient::Level()->LevelModule()->currentLevelId(), 1) << "the profile was open for the level";
  EXPECT_TRUE(EventBusObj::Instance()) << "the bus from the third step on";
  EXPECT_NE(std::dynamic_pointer_cast<UIDialogPipeLine>(Com::Qarn::Dialogs::DialogUtil::pipeline), nullptr);
  EXPECT_EQ(GameClient::Sound()->m_channels.size(), 8u);
  EXPECT_FALSE(engine::DebugOptions::Instance().IsInitialized()) << "the shipped settings mark no debug user";
  EXPECT_FALSE(audio->_musicNode) << "the audio nodes come with the main procedure";
  te.Step(1);  // frame 4: the main procedure
  EXPECT_TRUE(audio->_musicNode);
  EXPECT_FALSE(BarracksManager::Instance().GetAllUnits().empty()) << "the starting army";
  EXPECT_EQ(Current(), "LaunchLoading");
  EXPECT_TRUE(State<GameState_LaunchLoading>().finishLoading);
  GamePlay::Instance().OnStart();
  EXPECT_EQ(Current(), "LaunchLoading") << "a second start does nothing";
  te.Step(1);
  EXPECT_EQ(Current(), "Lobby");
  EXPECT_FALSE(State<GameState_LaunchLoading>().finishLoading) << "cleared on leave";
}

}  // namespace
}  // namespace flowtest
