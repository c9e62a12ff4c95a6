// The battle's dialogs from their shipped templates: the head-up display's count-down, combat
// labels, gold pop-ups and panel slide; the quit confirmation's pause and every way out of it; the
// result dialog's title, banner, coins and cells.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/l10n/Localize.h"
#include "engine/log/FloatText.h"
#include "engine/time/Time.h"
#include "game/battle/UIBattleDialog.h"
#include "game/battle/UIContinue.h"
#include "game/battle/UIContinueParam.h"
#include "game/battle/UIQuitBattle.h"
#include "game/shell/events/EnemyTotalCombatAbility.h"
#include "game/shell/events/PlayerTotalCombatAbility.h"
#include "game/shell/events/StateEventBattleBegin.h"
#include "game/shell/events/StateEventBattleOver.h"
#include "game/shell/events/StateEventBattleSplite.h"
#include "game/shell/events/StateEventQuitBattle.h"
#include "game/shell/events/StateEventSettlementFinish.h"
#include "game/shell/events/UpdateUIGoldCountEvent.h"
#include "tests/game/lobby/LobbyFixture.h"

namespace lobbytest {
namespace {

using engine::Vector3;

class BattleDialogsTest : public LobbyFixture {
 protected:
  // The lobby has to run before the dialog is shown, since the display takes its level text from
  // the profile. The reference can be null, so tests that depend on it may assert it.
  engine::Ref<UIBattleDialog> ShowHud(int profileLevel = 2) {
    StartLobby(profileLevel);
    return Show<UIBattleDialog>();
  }
  // Time stands still from the next frame: no fixed step counts the level's time down.
  void Freeze() {
    // A new scale takes effect with the next frame, hence the step: when this returns, game time
    // is really standing still.
    engine::Time::SetScale(0.f);
    te.Step();
  }
  // Music is played through two sources, this one and a copy. A pause has to silence both, so the
  // tests read them separately.
  float MusicVolume() const { return audio->_musicAudioSource->Volume(); }
  float CopyVolume() const { return audio->_musicAudioSource_copy->Volume(); }
  static std::string Term(const engine::Ref<engine::ui::Text>& label) {
    engine::Ref<engine::l10n::Localize> l =
        label ? label->GetComponent<engine::l10n::Localize>() : engine::Ref<engine::l10n::Localize>();
    return l ? l->Term() : "<none>";
  }
  SceneEventBus& Bus() { return OpenBus(); }
};

// ---- The head-up display.

TEST_F(BattleDialogsTest, TheHudShowsTheLevelAndBothCombatAbilitiesAndHidesTheBattlePartsInTheLobby) {
  engine::Ref<UIBattleDialog> hud = ShowHud(2);
  ASSERT_TRUE(hud);
  EXPECT_EQ(TextOf(hud->levelText), "Level 2");
  // The text is already filled in while its object is hidden, so showing the label later needs no
  // further update.
  EXPECT_FALSE(hud->levelText->GetSceneObject().ActiveSelf());
  EXPECT_FALSE(hud->countDownText->GetTransform().Parent()->GetSceneObject().ActiveSelf());
  EXPECT_FALSE(hud->btnQuit->GetSceneObject().ActiveSelf());
  EXPECT_EQ(TextOf(hud->countDownText), "");
  // The labels are read straight after publishing, with no frame between, so the display handles
  // these events at once.
  Bus().Publish(PlayerTotalCombatAbility(130));
  Bus().Publish(EnemyTotalCombatAbility(75));
  EXPECT_EQ(TextOf(hud->friendCAText), "130");
  EXPECT_EQ(TextOf(hud->enemyCAText), "75");
  Bus().Publish(StateEventBattleBegin());
  EXPECT_TRUE(hud->btnQuit->GetSceneObject().ActiveSelf());
  // Changing the profile alone is not what the test relies on: the level text is expected to be
  // new after the settlement event.
  UserInfo().Setlevel(3);
  Bus().Publish(StateEventSettlementFinish());
  EXPECT_EQ(TextOf(hud->levelText), "Level 3");
  Bus().Publish(StateEventBattleOver(true));
  EXPECT_FALSE(hud->btnQuit->GetSceneObject().ActiveSelf());
  hud->Close();
  te.Step();
  // Published after the display was closed and a frame has passed. A handler left on the bus would
  // run on a destroyed dialog; the test expects no error in the log.
  Bus().Publish(PlayerTotalCombatAbility(1));
  EXPECT_EQ(Errors(), 0) << lobbytest::Problems(te.Logs());
}

struct CountDownCase {
  std::string name;
  float left;
  std::string text;
  float shown;  // countDownNum afterwards
};

void PrintTo(const CountDownCase& c, std::ostream* os) {
  *os << c.name;
}

class CountDownTest : public BattleDialogsTest, public ::testing::WithParamInterface<CountDownCase> {};

// Each case starts from a known "7 s" and then sets its own remaining time, so a case that must
// leave the text alone can be told from one that writes it.
TEST_P(CountDownTest, ShowsTheRemainingSecondsRoundedUp) {
  const CountDownCase& c = GetParam();
  engine::Ref<UIBattleDialog> hud = ShowHud();
  // Time is frozen before the battle begins; otherwise the frames stepped here would count down
  // the values just set.
  Freeze();
  Module().BattleBegin();
  // 6.5 rounded up is 7, the text that the last case expects to find unchanged.
  Module().SetLevelLeftSeconds(6.5f);
  te.Step();
  ASSERT_EQ(TextOf(hud->countDownText), "7 s");
  Module().SetLevelLeftSeconds(c.left);
  te.Step();
  EXPECT_EQ(TextOf(hud->countDownText), c.text);
  EXPECT_EQ(hud->countDownNum, c.shown);
}

// Rounding up gives 45 for 44.2 and 1 for 0.3, so "1 s" stays until the time is really used up.
// Both 0 and -0.5 round to zero and show the end text. At -1 the number is stored but the text
// keeps its earlier "7 s".
INSTANTIATE_TEST_SUITE_P(Seconds, CountDownTest,
                         ::testing::Values(CountDownCase{"FortyFourPointTwo", 44.2f, "45 s", 45.f},
                                           CountDownCase{"PointThree", 0.3f, "1 s", 1.f},
                                           CountDownCase{"Zero", 0.f, "TimeEnd", UIBattleDialog::kTimeEndShown},
                                           CountDownCase{"HalfASecondOver", -0.5f, "TimeEnd",
                                                         UIBattleDialog::kTimeEndShown},
                                           CountDownCase{"OneSecondOverLeavesIt", -1.f, "7 s", -1.f}),
                         [](const auto& p) { return p.param.name; });

TEST_F(BattleDialogsTest, TheCountDownRestsOutsideABattle) {
  engine::Ref<UIBattleDialog> hud = ShowHud();
  Freeze();
  // BattleBegin is not called here, so 30 seconds left must not appear even after three frames.
  Module().SetLevelLeftSeconds(30.f);
  te.Step(3);
  EXPECT_EQ(TextOf(hud->countDownText), "");
}

TEST_F(BattleDialogsTest, AGoldPopUpShowsTheCountOverTheEnemyJumpsAndGoesAfterOneSecond) {
  engine::Ref<UIBattleDialog> hud = ShowHud();
  // The pop-up is added as the last child, so the old count is also its index.
  const int before = hud->GetTransform().ChildCount();
  // An enemy straight ahead of the main camera: its screen point is the screen's centre.
  Bus().Publish(UpdateUIGoldCountEvent({0.f, 0.f, 10.f}, 3));
  ASSERT_EQ(hud->GetTransform().ChildCount(), before + 1);
  engine::Transform& item = hud->GetTransform().GetChild(before);
  EXPECT_TRUE(item.GetSceneObject().ActiveSelf());
  EXPECT_EQ(item.GetChild(0).GetComponent<engine::ui::Text>()->text, "+ 3");
  // The child comes back as a plain Transform, while the anchored position exists on
  // RectTransform. The pointer form of the cast gives null for another type, which the ASSERT
  // catches.
  const auto* rect = dynamic_cast<const engine::ui::RectTransform*>(&item);
  ASSERT_NE(rect, nullptr);
  EXPECT_NEAR(rect->AnchoredPosition().x, 0.f, 0.5f);
  EXPECT_NEAR(rect->AnchoredPosition().y, 0.f, 0.5f);
  EXPECT_EQ(item.LocalScale(), Vector3::One());
  const Vector3 start = item.Position();
  // A Ref turns false when its object is destroyed, so it can be asked after the pop-up has gone.
  engine::Ref<engine::SceneObject> popUp(&item.GetSceneObject());
  te.StepSeconds(0.25f);
  EXPECT_GT(item.Position().y, start.y) << "in the air";
  // Now 0.95 s in all, just short of the end. The next 0.1 s makes 1.05 s and passes the one
  // second.
  te.StepSeconds(0.7f);
  EXPECT_TRUE(popUp);
  te.StepSeconds(0.1f);
  EXPECT_FALSE(popUp);
  EXPECT_FALSE(hud->goldItemObj->ActiveSelf()) << "the template stays hidden";
}

TEST_F(BattleDialogsTest, TheBattleSlideClosesThePanelsOnTheCountDownAndAnyOtherSlidePutsThemBack) {
  engine::Ref<UIBattleDialog> hud = ShowHud();
  // The labels' parents are the panels that slide; the labels also move inside them, so both
  // positions are tracked.
  engine::Transform& blue = *hud->friendCAText->GetTransform().Parent();
  engine::Transform& red = *hud->enemyCAText->GetTransform().Parent();
  engine::Transform& countDown = *hud->countDownText->GetTransform().Parent();
  // Home positions are taken before the slide, because the way back is compared with them exactly.
  const Vector3 blueHome = blue.LocalPosition();
  const Vector3 redHome = red.LocalPosition();
  const Vector3 friendHome = hud->friendCAText->GetTransform().LocalPosition();
  // The distance from the centre at which a panel rests: half the count-down's width, less 10 so
  // that they overlap. A width of 200 would give 90, with blue resting at -90 after an overshoot
  // to -80, and red at 90.
  const float o = static_cast<const engine::ui::RectTransform&>(countDown).Size().x / 2.f - 10.f;
  const float d = 0.5f;
  Bus().Publish(StateEventBattleSplite(true, d));
  EXPECT_TRUE(hud->levelText->GetSceneObject().ActiveSelf());
  EXPECT_TRUE(countDown.GetSceneObject().ActiveSelf());
  // Frame by frame: blue overshoots to 10 - o, and the count-down starts shrinking once blue has
  // passed -o.
  float farthest = -1e9f;
  // -1 means not seen yet, and each variable keeps the first frame at which its condition held.
  int passedAt = -1;
  int shrinkingAt = -1;
  for (int frame = 0; frame < 60; ++frame) {
    te.Step();
    farthest = std::max(farthest, blue.LocalPosition().x);
    // Blue comes from the left, so it passes its resting place when x first exceeds -o, on the way
    // to the overshoot.
    if (passedAt < 0 && blue.LocalPosition().x > -o) passedAt = frame;
    if (shrinkingAt < 0 && countDown.LocalScale().x < 1.f) shrinkingAt = frame;
    // The fifteenth step is taken as the middle of the 0.5 s. The label travels to x = 0, so
    // halfway it is at half its home position, within 2 units.
    if (frame == 14) {
      EXPECT_NEAR(hud->friendCAText->GetTransform().LocalPosition().x, friendHome.x / 2, 2.f) << "labels move linearly";
    }
  }
  EXPECT_NEAR(farthest, 10.f - o, 0.01f) << "overshoots by 10";
  // Without this, a slide that never reached the count-down would compare -1 with -1 and pass.
  ASSERT_GE(passedAt, 0);
  // The shrinking must not start before blue arrives, and at the latest one frame after, which
  // leaves room for the order in which tweens update within a frame.
  EXPECT_GE(shrinkingAt, passedAt);
  EXPECT_LE(shrinkingAt, passedAt + 1);
  EXPECT_NEAR(blue.LocalPosition().x, -o, 1e-3f);
  EXPECT_NEAR(red.LocalPosition().x, o, 1e-3f);
  EXPECT_NEAR(countDown.LocalScale().x, 0.8f, 1e-4f);
  EXPECT_NEAR(hud->friendCAText->GetTransform().LocalPosition().x, 0.f, 1e-3f);
  // The two labels do not end alike: the friend's goes to 0 in its panel, the enemy's to 100.
  EXPECT_NEAR(hud->enemyCAText->GetTransform().LocalPosition().x, 100.f, 1e-3f);

  // No frame is stepped between this and the checks, so the way back is an immediate reset and the
  // duration passed along has no effect on it.
  Bus().Publish(StateEventBattleSplite(false, d));
  EXPECT_EQ(blue.LocalPosition(), blueHome);
  EXPECT_EQ(red.LocalPosition(), redHome);
  EXPECT_EQ(hud->friendCAText->GetTransform().LocalPosition(), friendHome);
  EXPECT_EQ(countDown.LocalScale(), Vector3::One());
  EXPECT_FALSE(countDown.GetSceneObject().ActiveSelf());
  EXPECT_FALSE(hud->levelText->GetSceneObject().ActiveSelf());
}

TEST_F(BattleDialogsTest, AGoBackDuringTheBattleSlideStopsIt) {
  engine::Ref<UIBattleDialog> hud = ShowHud();
  engine::Transform& blue = *hud->friendCAText->GetTransform().Parent();
  const Vector3 blueHome = blue.LocalPosition();
  Bus().Publish(StateEventBattleSplite(true, 0.5f));
  // 0.2 s of the 0.5 s slide has run, so the panels are in motion when the reset arrives.
  te.StepSeconds(0.2f);
  Bus().Publish(StateEventBattleSplite(false, 0.5f));
  // A full second is more than the slide had left. Had its tween survived the reset, it would have
  // carried blue away from home by now.
  te.StepSeconds(1.f);
  EXPECT_EQ(blue.LocalPosition(), blueHome);
}

// ---- The quit confirmation.

struct QuitCase {
  std::string name;
  // A pointer to the member names a button before a dialog exists, so one test body can press
  // whichever button the case selects.
  engine::Ref<AnimatedButton> UIQuitBattle::*button;
  bool quits;
};

void PrintTo(const QuitCase& c, std::ostream* os) {
  *os << c.name;
}

class QuitBattleTest : public BattleDialogsTest, public ::testing::WithParamInterface<QuitCase> {};

// Checks the same pause for each button, then its release. The buttons differ only in whether the
// quit event is published.
TEST_P(QuitBattleTest, PausesGameAndMusicUntilAnyWayOut) {
  const QuitCase& c = GetParam();
  engine::Ref<UIBattleDialog> hud = ShowHud();
  // A volume other than 0 or 1 shows that the user's own setting comes back and not a default.
  User().SetMusicVolume(0.7f);
  audio->SetMusicVolume();
  Record<StateEventQuitBattle>([](const StateEventQuitBattle&) { return std::string("QuitBattle"); });
  Bus().Publish(StateEventBattleBegin());
  hud->btnQuit->onClick().Invoke();
  // The music stops at once, while the time scale follows with the next frame; that is why one is
  // checked before the step and the other after it.
  EXPECT_EQ(MusicVolume(), 0.f);
  EXPECT_EQ(CopyVolume(), 0.f);
  ASSERT_TRUE(DialogUtil::IsDialogShowing<UIQuitBattle>());
  EXPECT_TRUE(hud->GetSceneObject().ActiveSelf()) << "shown over the display";
  te.Step();
  EXPECT_EQ(engine::Time::Scale(), 0.f) << "from the next frame";
  const float gameTime = engine::Time::Now();
  // Frames go on while game time does not, so the dialog has to work without scaled time.
  te.Step(5);
  EXPECT_EQ(engine::Time::Now(), gameTime) << "game time stands still";

  engine::Ref<UIQuitBattle> quit = DialogUtil::GetTopMostDialog().As<UIQuitBattle>();
  ASSERT_TRUE(quit);
  ((*quit).*(c.button))->onClick().Invoke();
  // Ok publishes the quit event once; No and Close publish nothing and simply return to the
  // battle.
  EXPECT_EQ(published, c.quits ? std::vector<std::string>{"QuitBattle"} : std::vector<std::string>{});
  EXPECT_FALSE(DialogUtil::IsDialogShowing<UIQuitBattle>());
  EXPECT_NEAR(MusicVolume(), 0.7f, 1e-6f);
  // Two frames: the restored scale applies from the next one, and game time must have moved on by
  // the end. The closed dialog is destroyed by then as well.
  te.Step(2);
  EXPECT_EQ(engine::Time::Scale(), 1.f);
  EXPECT_GT(engine::Time::Now(), gameTime);
  EXPECT_FALSE(quit);
}

INSTANTIATE_TEST_SUITE_P(Buttons, QuitBattleTest,
                         ::testing::Values(QuitCase{"Ok", &UIQuitBattle::btnOk, true},
                                           QuitCase{"No", &UIQuitBattle::btnNo, false},
                                           QuitCase{"Close", &UIQuitBattle::btnClose, false}),
                         [](const auto& p) { return p.param.name; });

// The resume has to hang on the end of the dialog and not on its buttons. Otherwise destroying it,
// as a scene change might, would leave the game frozen and silent.
TEST_F(BattleDialogsTest, AQuitDialogDestroyedWithoutClosingStillResumesTheGame) {
  engine::Ref<UIBattleDialog> hud = ShowHud();
  User().SetMusicVolume(0.7f);
  audio->SetMusicVolume();
  hud->btnQuit->onClick().Invoke();
  te.Step();
  ASSERT_EQ(engine::Time::Scale(), 0.f);
  engine::Ref<UIQuitBattle> quit = DialogUtil::GetTopMostDialog().As<UIQuitBattle>();
  ASSERT_TRUE(quit);
  // Destroys the object directly, so no button handler and no Close is involved.
  engine::Destroy(quit->GetSceneObject());
  te.Step(2);
  EXPECT_EQ(engine::Time::Scale(), 1.f);
  EXPECT_NEAR(MusicVolume(), 0.7f, 1e-6f);
}

class NoQuitTemplateTest : public BattleDialogsTest {
 protected:
  // Withholds one template from the assets, so showing the quit dialog fails while the rest works
  // as usual.
  bool Ships(const std::string& address) const override { return address != "UIQuitBattle"; }
};

// With no dialog there is nobody to end a pause, so a failed opening must leave time and music
// running.
TEST_F(NoQuitTemplateTest, WithoutTheQuitDialogTheBattleGoesOn) {
  engine::Ref<UIBattleDialog> hud = ShowHud();
  User().SetMusicVolume(0.7f);
  audio->SetMusicVolume();
  hud->btnQuit->onClick().Invoke();
  EXPECT_TRUE(te.Logs().Contains(engine::LogLevel::Error, "app log -> no find dialog => UIQuitBattle"));
  te.Step(2);
  EXPECT_EQ(engine::Time::Scale(), 1.f);
  EXPECT_NEAR(MusicVolume(), 0.7f, 1e-6f);
}

// ---- The result dialog.

struct ContinueCase {
  std::string name;
  bool win;
  int profileLevel;  // after the battle's result was applied
  int maxLevelRecord;
  int dropped;
  std::string cells;
  std::string coins;
  // The order of these flags must match the list of objects compared in the test.
  std::vector<bool> shown;  // cells, coins, rewards, no rewards
};

void PrintTo(const ContinueCase& c, std::ostream* os) {
  *os << c.name;
}

class ContinueTest : public BattleDialogsTest, public ::testing::WithParamInterface<ContinueCase> {};

// Sets up a finished level, opens the dialog with its result, compares title, banner, amounts and
// visible parts, then leaves through the button.
TEST_P(ContinueTest, ShowsTheResultAndWhatItWon) {
  const ContinueCase& c = GetParam();
  // The values after "101:" are the coins a win pays, the last column the cells of the level.
  // Winning level 4 with 30 dropped gives 50 + 30 = 80 coins and 14 - 12 = 2 new cells.
  SetLevels({"1,60,101:40,10", "2,60,101:40,11", "3,60,101:45,11", "4,60,101:50,12", "5,60,101:60,14"});
  StartLobby(c.profileLevel, c.maxLevelRecord);
  BuildScene();
  Module().SetBattleMgr(battle);
  battle->OnLevelInit();
  // Set after OnLevelInit, so the initialisation of the level cannot overwrite the dropped gold.
  World().totalGoldCount = c.dropped;
  Record<StateEventSettlementFinish>([](const StateEventSettlementFinish&) { return std::string("SettlementFinish"); });

  engine::Ref<UIContinue> dialog =
      DialogUtil::ShowDialog<UIContinue>(std::make_shared<UIContinueParam>(c.win), DialogShowOption::kToast);
  ASSERT_TRUE(dialog);
  EXPECT_EQ(Term(dialog->txtTitle), c.win ? "ContinueUI/WinTips" : "ContinueUI/DefeatTips");
  EXPECT_EQ(dialog->bgImg->sprite ? dialog->bgImg->sprite->Name() : "none", c.win ? "WinLabel" : "LoseLabel");
  // The banner is tinted by its colour: white leaves the sprite as it is, while a defeat darkens
  // it to grey.
  EXPECT_EQ(dialog->bgImg->color,
            c.win ? engine::Color::White() : engine::Color(123.f / 255, 123.f / 255, 123.f / 255, 1.f));
  EXPECT_EQ(TextOf(dialog->hexGridCount), c.cells);
  EXPECT_EQ(TextOf(dialog->coinCount), c.coins);
  EXPECT_EQ((std::vector<bool>{Active(dialog->gridTran), Active(dialog->coinTran), Active(dialog->ReWardsTran),
                               Active(dialog->noReWardsTran)}),
            c.shown);

  // The template binds its button to OnClickContinue.
  engine::Ref<engine::SceneObject> button = engine::SceneObject::Find("Continue");
  ASSERT_TRUE(button);
  button->GetComponent<AnimatedButton>()->onClick().Invoke();
  // Exactly one settlement event: a second one would make its listeners settle the same battle
  // twice.
  EXPECT_EQ(published, (std::vector<std::string>{"SettlementFinish"}));
  EXPECT_FALSE(DialogUtil::IsDialogShowing<UIContinue>());
}

// A defeat pays just the dropped gold, and the "no rewards" part appears when both amounts are 0.
// Levels 2 and 3 both have 11 cells, so that win gives 40 + 5 coins and hides the cells. After the
// last level there is no next row to gain cells from, and 60 coins remain.
INSTANTIATE_TEST_SUITE_P(
    Results, ContinueTest,
    ::testing::Values(ContinueCase{"WinAtLevelFour", true, 5, 4, 30, "2", "80", {true, true, true, false}},
                      ContinueCase{"DefeatWithoutGold", false, 4, 3, 0, "0", "0", {false, false, false, true}},
                      ContinueCase{"DefeatWithGold", false, 4, 3, 12, "0", "12", {false, true, true, false}},
                      ContinueCase{"WinOfTheLastLevel", true, 5, 5, 0, "0", "60", {false, true, true, false}},
                      ContinueCase{"WinWithoutNewCells", true, 3, 2, 5, "0", "45", {false, true, true, false}}),
    [](const auto& p) { return p.param.name; });

}  // namespace
}  // namespace lobbytest
