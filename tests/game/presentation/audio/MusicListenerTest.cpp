// The sound cues as the game calls them: which clip each plays, the post-battle and island-hit
// music guarded by the remembered music clip, the island-hit vibration in real time, the cap on
// overlapping coin sounds, music volume changes, and the click sound of the per-frame check.
#include "game/presentation/audio/MusicListener.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/platform/Device.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/presentation/ui/AnimatedButton.h"
#include "tests/game/presentation/audio/AudioFixture.h"

namespace audiotest {
namespace {

using engine::Vector2;

// Shared base of the cue tests. It fixes the conditions that the expected traces are written
// against: clip lengths, a music volume of 0.85, a sound volume of 0.5 and a start frame. The
// engine steps 60 frames per second, so a clip of 1 s ends at frame 60 of a trace.
class MusicListenerTest : public AudioFixture {
 protected:
  MusicListenerTest() {
    // The two result jingles get lengths unlike the other clips and unlike each other, so a
    // follow-up timed from the jingle's end lands on a different frame for a win (120 + 60 = 180)
    // than for a defeat (90 + 60 = 150).
    AddAllClips(1.0f, {{AudioType::Music_Game_Win, 2.0f}, {AudioType::Music_Game_Lose, 1.5f}});
    Init();
    // Two different volumes, so that the number at the end of a Play line tells whether a sound
    // effect or the main music channel was given the right one.
    account.SetMusic(0.85f);
    account.SetSound(0.5f);
    engine.Step();
    // Taken after the step, so a cue called first thing in a test body is traced as frame 0.
    start = engine::Time::FrameCount();
  }

  // Steps until `frame` frames after the start.
  void StepTo(std::int64_t frame) { engine.Step(static_cast<int>(start + frame - engine::Time::FrameCount())); }

  // Frame that traces are counted from. StepTo adds its argument to this value, so within a test
  // its targets must not go backwards.
  std::int64_t start = 0;
};

// A cue and the one sound it plays ("" for none).
struct CueCase {
  std::string name;
  std::function<void()> cue;
  std::vector<std::string> trace;
};

// Lets GoogleTest print the case name when a test fails; without it the parameter would be dumped
// as raw bytes. It has to stay in the same namespace as the struct to be found.
std::ostream& operator<<(std::ostream& os, const CueCase& c) {
  return os << c.name;
}

class CueTest : public MusicListenerTest, public ::testing::WithParamInterface<CueCase> {};

// No frame is stepped between the cue and the reading of the trace, so only what the cue starts at
// once is compared, and no End line can appear.
TEST_P(CueTest, PlaysItsSoundAtTheSoundVolume) {
  GetParam().cue();
  EXPECT_EQ(TakeTrace(start), GetParam().trace);
}

// The one-line trace of a cue that plays a single effect: frame 0 because nothing was stepped,
// sfx0 because the pool has no other sound playing, 0.5 because that is the stored sound volume.
std::vector<std::string> Sound(const std::string& clip) {
  return {"0 Play sfx0 " + clip + " 0.5"};
}

// The last argument turns each case name into part of the test name, so names must be unique and
// made of letters, digits or underscores. An empty trace states that the cue must stay silent.
INSTANTIATE_TEST_SUITE_P(
    Cues, CueTest,
    ::testing::Values(CueCase{"BtnClick", MusicListener::PlayBtnClick, Sound("ShortMusic_click1")},
                      CueCase{"ChessPutUp", MusicListener::PlayChessPutUp, Sound("ShortMusic_ChessPutUp")},
                      CueCase{"ChessPutDown", MusicListener::PlayChessPutDown, Sound("ShortMusic_ChestMove")},
                      CueCase{"MergeOfTwoCards", MusicListener::PlayChessUpGrag01, Sound("ShortMusic_ChessLevelUp1")},
                      CueCase{"MergeOnTheBoard", MusicListener::PlayChessUpGrag02, Sound("ShortMusic_ChessLevelUp2")},
                      CueCase{"GetDrawCard", MusicListener::PlayGetDrawCard, Sound("ShortMusic_GetCard")},
                      CueCase{"DrawCardMove", MusicListener::PlayDrawCardMove, Sound("ShortMusic_DrawCardMove")},
                      CueCase{"DrawCardFlyIsEmpty", MusicListener::PlayDrawCardFly, {}},
                      CueCase{"DrawCardDown", MusicListener::PlayDrawCardDown, Sound("ShortMusic_FlopCard")},
                      CueCase{"GetCoin", MusicListener::PlayGetCoin, Sound("ShortMusic_GetCoin")},
                      CueCase{"BuildingDies", [] { MusicListener::PlayUnitDie(false); },
                              Sound("ShortMusic_BuildingBroken")},
                      CueCase{"SoldierDiesSilently", [] { MusicListener::PlayUnitDie(true); }, {}}),
    [](const auto& p) { return p.param.name; });

TEST_F(MusicListenerTest, WithoutAnAudioManagerNoCueDoesAnything) {
  // From here on `manager` refers to a destroyed component, so the test reads the recorder
  // directly: the fixture's Channel, which TakeTrace uses for each line, would go through the
  // manager.
  engine::DestroyImmediate(manager->GetSceneObject());
  for (const auto& cue : {MusicListener::PlayBtnClick, MusicListener::PlayGetCoin, MusicListener::MainINBattle,
                          MusicListener::PlayMainSceneBackGround, MusicListener::PlayIslandHitBattleBg}) {
    cue();
  }
  // Called after the lobby cue in the loop above, which sets inMain, so the flag expected below is
  // the one this cue leaves behind.
  MusicListener::PlayBattleOver(true);
  MusicListener::ChangeBackGroundVolum(0.0f);
  // Goes beyond the latest delayed action seen in these tests, the home land music at frame 180
  // after a win, so a follow-up that ran without a manager would show up.
  engine.Step(200);
  EXPECT_FALSE(MusicListener::inMain) << "the lobby flag follows the cues all the same";
  EXPECT_TRUE(engine.Audio().Events().empty());
}

// The coin lasts until frame 60, so at frame 10 both it and the music are still playing and have
// to be stopped. The order matters: the stops come before the jingle, which therefore survives and
// takes the freed channel sfx0 again.
TEST_F(MusicListenerTest, BattleTitleStopsSoundsAndMusicThenPlaysItsJingle) {
  MusicListener::PlayMainSceneBackGround();
  MusicListener::PlayGetCoin();
  engine.Step(10);
  MusicListener::MainINBattle();
  EXPECT_EQ(TakeTrace(start), (std::vector<std::string>{
                                  "0 Play music Music_Home_Background 0.85",
                                  "0 Play sfx0 ShortMusic_GetCoin 0.5",
                                  "10 Stop sfx0 ShortMusic_GetCoin",
                                  "10 Stop music Music_Home_Background",
                                  "10 Play sfx0 ShortMusic_DrawCardShow 0.5",
                              }));
}

TEST_F(MusicListenerTest, EnteringTheLobbyAgainLeavesItsMusicPlaying) {
  // Gives the first lobby cue an attack track to silence. The second cue, 30 frames later, must
  // add no line at all: neither a Stop nor a fresh Play of the home music.
  manager->PlayMusic_Copy(AudioType::Music_Battle_Background_Attack, true);
  MusicListener::PlayMainSceneBackGround();
  EXPECT_TRUE(MusicListener::inMain);
  engine.Step(30);
  MusicListener::PlayMainSceneBackGround();
  EXPECT_EQ(TakeTrace(start), (std::vector<std::string>{
                                  "0 Play copy Music_Battle_Background_Attack 0.5",
                                  "0 Stop copy Music_Battle_Background_Attack",
                                  "0 Play music Music_Home_Background 0.85",
                              }));
}

// What happens between the battle-over cue and one second after its jingle.
enum class Meanwhile { Nothing, LobbyEntered, LobbyFlagOnly, MusicChanged };

// `battleMusicBefore` decides whether the music channel holds a clip when the cue is called;
// `meanwhile` is applied at frame 80.
struct BattleOverCase {
  std::string name;
  bool iswin;
  bool battleMusicBefore;
  Meanwhile meanwhile;
  std::vector<std::string> trace;
};

std::ostream& operator<<(std::ostream& os, const BattleOverCase& c) {
  return os << c.name;
}

class BattleOverTest : public MusicListenerTest, public ::testing::WithParamInterface<BattleOverCase> {};

TEST_P(BattleOverTest, ResultJingleThenHomeLandMusicOneSecondLaterUnlessTheLobbyOrTheMusicCameFirst) {
  const BattleOverCase& c = GetParam();
  if (c.battleMusicBefore) {
    manager->PlayMusic(AudioType::Music_Battle_Background, true);
    manager->PlayMusic_Copy(AudioType::Music_Battle_Background_Attack, true);
    // Drops the Play lines of the preparation, so the expected traces begin with what the cue
    // itself does.
    TakeTrace();
  }
  // Set to true first, so that the check after the cue proves the cue clears the flag and did not
  // just find it false.
  MusicListener::inMain = true;
  MusicListener::PlayBattleOver(c.iswin);
  EXPECT_FALSE(MusicListener::inMain);
  // Frame 80 lies after the cheer's end (60) but before either jingle ends (90 or 120), so the
  // interruption always comes while the follow-up music is still pending.
  StepTo(80);
  switch (c.meanwhile) {
    case Meanwhile::Nothing:
      break;
    case Meanwhile::LobbyEntered:
      // The real lobby cue: it stops the jingle still playing, starts the home music and sets the
      // flag.
      MusicListener::PlayMainSceneBackGround();
      break;
    case Meanwhile::LobbyFlagOnly:
      // Sets the flag without touching the music clip, so this case shows that the flag alone is
      // enough to hold the follow-up back.
      MusicListener::inMain = true;
      break;
    case Meanwhile::MusicChanged:
      // The counterpart of the flag case: the clip changes through the manager, not through the
      // lobby cue, so the comparison of music clips has to hold the follow-up back.
      manager->PlayMusic(AudioType::Music_Home_Background, true);
      break;
  }
  // Far past the latest follow-up at 180, so a missing home land line means it was cancelled and
  // not merely late. It also shows the music loops: a clip of 60 frames started at 180 has no End
  // line by 400.
  StepTo(400);
  EXPECT_EQ(TakeTrace(start), c.trace);
}

// Follow-up frames are jingle length plus one second: a win gives 2 s = 120 frames, then 60 more,
// so 180; a defeat gives 1.5 s = 90, then 60, so 150. The cheer does not count towards the delay.
// In the last case there is no clip before and none after, which compares as equal, so the music
// still starts.
INSTANTIATE_TEST_SUITE_P(
    Results, BattleOverTest,
    ::testing::Values(BattleOverCase{"VictoryCheersAndReturnsToTheHomeLand",
                                     true,
                                     true,
                                     Meanwhile::Nothing,
                                     {"0 Stop music Music_Battle_Background",
                                      "0 Stop copy Music_Battle_Background_Attack", "0 Play sfx0 ShortMusic_Cheer 0.5",
                                      "0 Play sfx1 Music_Game_Win 0.5", "60 End sfx0 ShortMusic_Cheer",
                                      "120 End sfx1 Music_Game_Win", "180 Play music Music_HomeLandBg 0.85"}},
                      BattleOverCase{"DefeatHasNoCheer",
                                     false,
                                     true,
                                     Meanwhile::Nothing,
                                     {"0 Stop music Music_Battle_Background",
                                      "0 Stop copy Music_Battle_Background_Attack", "0 Play sfx0 Music_Game_Lose 0.5",
                                      "90 End sfx0 Music_Game_Lose", "150 Play music Music_HomeLandBg 0.85"}},
                      BattleOverCase{"LobbyEnteredFirst",
                                     true,
                                     true,
                                     Meanwhile::LobbyEntered,
                                     {"0 Stop music Music_Battle_Background",
                                      "0 Stop copy Music_Battle_Background_Attack", "0 Play sfx0 ShortMusic_Cheer 0.5",
                                      "0 Play sfx1 Music_Game_Win 0.5", "60 End sfx0 ShortMusic_Cheer",
                                      "80 Stop sfx1 Music_Game_Win", "80 Play music Music_Home_Background 0.85"}},
                      BattleOverCase{
                          "LobbyFlagAloneHoldsTheMusicBack",
                          false,
                          true,
                          Meanwhile::LobbyFlagOnly,
                          {"0 Stop music Music_Battle_Background", "0 Stop copy Music_Battle_Background_Attack",
                           "0 Play sfx0 Music_Game_Lose 0.5", "90 End sfx0 Music_Game_Lose"}},
                      BattleOverCase{"MusicChangedMeanwhile",
                                     false,
                                     true,
                                     Meanwhile::MusicChanged,
                                     {"0 Stop music Music_Battle_Background",
                                      "0 Stop copy Music_Battle_Background_Attack", "0 Play sfx0 Music_Game_Lose 0.5",
                                      "80 Play music Music_Home_Background 0.85", "90 End sfx0 Music_Game_Lose"}},
                      BattleOverCase{"NoMusicClipBeforeCountsAsUnchanged",
                                     false,
                                     false,
                                     Meanwhile::Nothing,
                                     {"0 Play sfx0 Music_Game_Lose 0.5", "90 End sfx0 Music_Game_Lose",
                                      "150 Play music Music_HomeLandBg 0.85"}}),
    [](const auto& p) { return p.param.name; });

// An empty `before` or `meanwhile` means nothing is done at that point; the test checks each
// function before calling it, since calling an empty std::function throws.
struct IslandHitCase {
  std::string name;
  std::function<void(MusicMannager&)> before;
  // Called 30 frames after the cue.
  std::function<void(MusicMannager&)> meanwhile;
  std::vector<std::string> trace;
};

std::ostream& operator<<(std::ostream& os, const IslandHitCase& c) {
  return os << c.name;
}

class IslandHitTest : public MusicListenerTest, public ::testing::WithParamInterface<IslandHitCase> {};

TEST_P(IslandHitTest, BattleMusicAndAttackTrackStartTogetherAFifthOfASecondBeforeTheHitEnds) {
  const IslandHitCase& c = GetParam();
  if (c.before) c.before(*manager);
  // Clears only the recorded events, not the sounds themselves. A sound started by `before` keeps
  // its channel and can still add a later End line without a matching Play line.
  TakeTrace();
  MusicListener::PlayIslandHitBattleBg();
  StepTo(30);
  if (c.meanwhile) c.meanwhile(*manager);
  // Past both the splice at frame 48 and the end of the hit at frame 60, so the whole sequence is
  // in the trace.
  StepTo(100);
  EXPECT_EQ(TakeTrace(start), c.trace);
}

// The hit lasts 1 s, so a fifth of a second before its end is 60 - 12 = frame 48. The battle music
// is played and stopped at once at frame 0, which leaves its clip on the music channel as the one
// to compare with at frame 48. If another clip is there by then, as in the last case, neither the
// battle music nor the attack track starts.
INSTANTIATE_TEST_SUITE_P(
    Splices, IslandHitTest,
    ::testing::Values(
        IslandHitCase{"FromTheLobbyMusic",
                      [](MusicMannager&) { MusicListener::PlayMainSceneBackGround(); },
                      {},
                      {"0 Stop music Music_Home_Background", "0 Play music Music_Battle_Background 0.85",
                       "0 Stop music Music_Battle_Background", "0 Play sfx0 ShortMusic_IslandHit 0.5",
                       "48 Play music Music_Battle_Background 0.85", "48 Play copy Music_Battle_Background_Attack 0.5",
                       "60 End sfx0 ShortMusic_IslandHit"}},
        IslandHitCase{"AfterTheBattleTitleStoppedTheMusic",
                      [](MusicMannager&) {
                        MusicListener::PlayMainSceneBackGround();
                        // The title jingle still occupies sfx0 when the hit is played, so the hit
                        // goes to sfx1 and both end at frame 60. The title has also stopped the
                        // lobby music already, so no Stop line for it appears in this trace.
                        MusicListener::MainINBattle();
                      },
                      {},
                      {"0 Play music Music_Battle_Background 0.85", "0 Stop music Music_Battle_Background",
                       "0 Play sfx1 ShortMusic_IslandHit 0.5", "48 Play music Music_Battle_Background 0.85",
                       "48 Play copy Music_Battle_Background_Attack 0.5", "60 End sfx0 ShortMusic_DrawCardShow",
                       "60 End sfx1 ShortMusic_IslandHit"}},
        IslandHitCase{"MusicChangedBeforeTheHitEnds",
                      {},
                      [](MusicMannager& m) { m.PlayMusic(AudioType::Music_Home_Background, true); },
                      {"0 Play music Music_Battle_Background 0.85", "0 Stop music Music_Battle_Background",
                       "0 Play sfx0 ShortMusic_IslandHit 0.5", "30 Play music Music_Home_Background 0.85",
                       "60 End sfx0 ShortMusic_IslandHit"}}),
    [](const auto& p) { return p.param.name; });

TEST_F(MusicListenerTest, WithTheBattleMusicMissingTheIslandHitStillStartsTheAttackTrack) {
  engine.Assets().Clear();
  // The manager's own clips are emptied along with the assets, so only the two clips added next
  // can be found. Init is not run again: the trace shows that they are picked up when asked for.
  manager->_clips.clear();
  AddClip(AudioType::ShortMusic_IslandHit);
  AddClip(AudioType::Music_Battle_Background_Attack);
  MusicListener::PlayIslandHitBattleBg();
  StepTo(100);
  EXPECT_EQ(TakeTrace(start), (std::vector<std::string>{"0 Play sfx0 ShortMusic_IslandHit 0.5",
                                                        "48 Play copy Music_Battle_Background_Attack 0.5",
                                                        "60 End sfx0 ShortMusic_IslandHit"}))
      << "no clip before, no clip after: unchanged";
}

// `vibrations` is the total expected from one hit, checked both at the moment it is due and two
// seconds later.
struct VibrationCase {
  std::string name;
  bool vibrationOn;
  float timeScale;
  int vibrations;
};

std::ostream& operator<<(std::ostream& os, const VibrationCase& c) {
  return os << c.name;
}

class IslandHitVibrationTest : public MusicListenerTest, public ::testing::WithParamInterface<VibrationCase> {};

TEST_P(IslandHitVibrationTest, OneVibrationAFifthOfARealSecondAfterTheHitWhenSwitchedOn) {
  const VibrationCase& c = GetParam();
  account.SetVibration(c.vibrationOn);
  // A scale of 0 stops game time, so the paused case passes only if the delay is counted in real
  // time.
  engine::Time::SetScale(c.timeScale);
  engine.Step();
  MusicListener::PlayIslandHitBattleBg();
  // Counted from the cue and not with StepTo, because the step above has already moved one frame
  // past `start`. At 60 frames per second, 11 frames are 0.183 s and the twelfth reaches 0.2 s.
  engine.Step(11);
  EXPECT_EQ(engine::platform::Device::VibrateCount(), 0) << "0.183 s after the hit";
  engine.Step(1);
  EXPECT_EQ(engine::platform::Device::VibrateCount(), c.vibrations) << "0.2 s after the hit";
  // Two more seconds, to show that the vibration does not repeat.
  engine.Step(120);
  EXPECT_EQ(engine::platform::Device::VibrateCount(), c.vibrations);
}

INSTANTIATE_TEST_SUITE_P(Switches, IslandHitVibrationTest,
                         ::testing::Values(VibrationCase{"On", true, 1.0f, 1},
                                           VibrationCase{"OnWhileTheGameIsPaused", true, 0.0f, 1},
                                           VibrationCase{"Off", false, 1.0f, 0}),
                         [](const auto& p) { return p.param.name; });

// Six coins started in the same frame overlap and take six channels. The seventh is refused
// without adding a channel to the pool. At frame 60 all six have ended, so the next coin is
// counted as the only one playing.
TEST_F(MusicListenerTest, TheSeventhOverlappingCoinIsSilent) {
  for (int i = 0; i < 7; ++i) MusicListener::PlayGetCoin();
  EXPECT_EQ(manager->GetAudioSoundsNum(AudioType::ShortMusic_GetCoin), 6);
  EXPECT_EQ(manager->_audioSources.size(), 6u);
  StepTo(60);
  MusicListener::PlayGetCoin();
  EXPECT_EQ(manager->GetAudioSoundsNum(AudioType::ShortMusic_GetCoin), 1) << "once they ended coins sound again";
}

TEST_F(MusicListenerTest, MinusOneRestoresTheStoredMusicVolumeOtherValuesAreNotStored) {
  manager->PlayMusic(AudioType::Music_Battle_Background, true);
  manager->PlayMusic_Copy(AudioType::Music_Battle_Background_Attack, true);
  // Taken after the fixture has stored its volumes, so any later difference could come only from
  // the volume calls under test.
  const int changes = profileChanges;
  MusicListener::ChangeBackGroundVolum(0.0f);
  EXPECT_EQ(Volume(manager->_musicAudioSource), 0.0f);
  EXPECT_EQ(Volume(manager->_musicAudioSource_copy), 0.0f);
  MusicListener::ChangeBackGroundVolum(-1.0f);
  EXPECT_FLOAT_EQ(Volume(manager->_musicAudioSource), 0.85f);
  // Started through PlayMusic_Copy the attack track plays at 0.5, as the traces above show, but a
  // restore gives both music channels the stored 0.85.
  EXPECT_FLOAT_EQ(Volume(manager->_musicAudioSource_copy), 0.85f) << "the attack track at the full volume";
  // Only -1 means "restore". Another negative value is passed on as a volume and ends up as 0 on
  // the channel, not as 0.85.
  MusicListener::ChangeBackGroundVolum(-0.5f);
  EXPECT_EQ(Volume(manager->_musicAudioSource), 0.0f) << "any other value as it is (the channel clamps)";
  EXPECT_EQ(profileChanges, changes);
  EXPECT_FLOAT_EQ(account.Music(), 0.85f);
}

// The click check: presses on UI elements of an overlay canvas while a MusicListener runs.
enum class Target { AnimatedBtn, StandardBtn, PlainImage, OffTheUi };
enum class Press { Tap, MouseClick, RightMouseButton };

// Steps of a case run in order on the same scene, so a button selected by one step is still
// selected for the next.
struct ClickStep {
  Press press;
  Target target;
};

struct ClickCase {
  std::string name;
  std::vector<ClickStep> steps;
  // Total of click sounds over all steps, not per step.
  int clicks;
};

std::ostream& operator<<(std::ostream& os, const ClickCase& c) {
  return os << c.name;
}

class ClickCheckTest : public MusicListenerTest, public ::testing::WithParamInterface<ClickCase> {
 protected:
  // The canvas has to exist before the elements, which are created as its children. The three
  // elements do not overlap, so a press hits at most one of them.
  ClickCheckTest() {
    canvas = engine::SceneObject::Create("Canvas", {}, true);
    canvas->AddComponent<engine::ui::Canvas>();
    engine.Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
    engine.Create("Listener")->AddComponent<MusicListener>();
    Element("Animated", {100, 100}).AddComponent<AnimatedButton>();
    Element("Standard", {600, 100}).AddComponent<engine::ui::Button>();
    Element("Plain", {100, 1000});
  }

  // Anchors and pivot at (0, 0) make the anchored position the element's minimum corner, so `min`
  // and the size give its area directly: {100, 100} covers 100 to 400 on both axes. The image is
  // what a press can hit, as the plain element shows, which has nothing else.
  engine::SceneObject& Element(const std::string& name, Vector2 min) {
    engine::Ref<engine::SceneObject> o =
        engine::SceneObject::Create(name, engine::Ref<engine::Transform>(&canvas->GetTransform()), true);
    // The cast is valid only because the object was created with a RectTransform as its transform;
    // a plain transform here would be undefined behaviour.
    auto& rect = static_cast<engine::ui::RectTransform&>(o->GetTransform());
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({0, 0});
    rect.SetPivot({0, 0});
    rect.SetAnchoredPosition(min);
    rect.SetSizeDelta({300, 300});
    o->AddComponent<engine::ui::Image>();
    return *o;
  }

  // Centres of the 300 by 300 elements, for example 600 + 150 = 750 and 100 + 150 = 250 for the
  // standard button. These points must be changed together with the positions in the constructor.
  static Vector2 PointOf(Target target) {
    switch (target) {
      case Target::AnimatedBtn:
        return {250, 250};
      case Target::StandardBtn:
        return {750, 250};
      case Target::PlainImage:
        return {250, 1150};
      case Target::OffTheUi:
        break;
    }
    // Above every element, the highest of which ends at 1300.
    return {900, 1700};
  }

  engine::Ref<engine::SceneObject> canvas;
};

TEST_P(ClickCheckTest, APressOverUiPlaysTheClickWhileAButtonIsSelected) {
  for (const ClickStep& step : GetParam().steps) {
    switch (step.press) {
      case Press::Tap:
        engine.Input().Tap(PointOf(step.target));
        break;
      case Press::MouseClick:
        engine.Input().Click(0, PointOf(step.target));
        break;
      case Press::RightMouseButton:
        engine.Input().Click(1, PointOf(step.target));
        break;
    }
    // Leaves time for the press and its release to be handled before the next step begins.
    engine.Step(40);
  }
  EXPECT_EQ(engine.Audio().Count(engine::AudioEventKind::Play, "ShortMusic_click1"),
            static_cast<std::size_t>(GetParam().clicks));
}

// A click needs both a press over UI and a selected button. Tapping the animated button selects it
// and gives 1; a tap on the plain image after that gives 2, because the selection remains, while a
// tap off the UI adds nothing. The last case shows that the right mouse button counts as a press
// too.
INSTANTIATE_TEST_SUITE_P(
    Presses, ClickCheckTest,
    ::testing::Values(ClickCase{"TapOnAnAnimatedButton", {{Press::Tap, Target::AnimatedBtn}}, 1},
                      ClickCase{"TapOnAStandardButton", {{Press::Tap, Target::StandardBtn}}, 1},
                      ClickCase{"TapOnPlainUiWithNothingSelected", {{Press::Tap, Target::PlainImage}}, 0},
                      ClickCase{"TapOffTheUi", {{Press::Tap, Target::OffTheUi}}, 0},
                      ClickCase{"ASelectedButtonMakesAnyUiPressClick",
                                {{Press::Tap, Target::AnimatedBtn}, {Press::Tap, Target::PlainImage}},
                                2},
                      ClickCase{"NotOffTheUi", {{Press::Tap, Target::AnimatedBtn}, {Press::Tap, Target::OffTheUi}}, 1},
                      ClickCase{"MouseWithoutTouchTestsTheMousePointer", {{Press::MouseClick, Target::AnimatedBtn}}, 1},
                      ClickCase{
                          "RightButtonOverUiWhileAButtonIsSelected",
                          {{Press::MouseClick, Target::StandardBtn}, {Press::RightMouseButton, Target::PlainImage}},
                          2}),
    [](const auto& p) { return p.param.name; });

}  // namespace
}  // namespace audiotest
