// The lobby's main dialog from its shipped template: the gold text, the coin flight of a won
// battle, the battle button through the stage title, the panel slide, the red dot, the buttons'
// flags, the settings and lineup buttons, and the effects whose templates are missing.
#include "game/lobby/UIMainDialog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/tween/Ease.h"
#include "game/barracks/BarracksManager.h"
#include "game/barracks/DragManager.h"
#include "game/barracks/UILineupEditDialog.h"
#include "game/barracks/UnitNextLevelInfo.h"
#include "game/lobby/ParticleTargetMove.h"
#include "game/lobby/PlayStageTitle.h"
#include "game/presentation/ui/UISettingDialog.h"
#include "game/shell/DialogUtil.h"
#include "game/shell/events/AfterMergeUnitInfoEvent.h"
#include "game/shell/events/LobbyDisableDrayEvent.h"
#include "game/shell/events/LobbyDrayUnitEvent.h"
#include "game/shell/events/StateEventBattleSplite.h"
#include "game/shell/events/UIEventGameVictory.h"
#include "game/shell/events/UIEventLobbyClickBattle.h"
#include "game/shell/events/UIEventLobbyClickLineup.h"
#include "tests/game/lobby/LobbyFixture.h"

namespace lobbytest {
namespace {

using engine::Vector2;
using leveltest::UnitView;

class UIMainDialogTest : public LobbyFixture {
 protected:
  engine::Ref<UIMainDialog> ShowMain() {
    StartLobby();
    return Show<UIMainDialog>();
  }
  // The order is battle, lineup, draw, settings. The expected vectors in the tests rely on it.
  static std::vector<bool> Buttons(const UIMainDialog& d) {
    return {d.battleStartBtn->Interactable(), d.lineupEditBtn->Interactable(), d.drawCardsBtn->Interactable(),
            d.settingsBtn->Interactable()};
  }
  // Counts direct children whose name begins with the prefix; rfind from position 0 can match
  // nowhere else. Objects no longer alive are skipped even if the parent still lists them.
  static int Count(const engine::Transform& parent, const std::string& prefix) {
    int n = 0;
    for (int i = 0; i < parent.ChildCount(); ++i)
      if (parent.GetChild(i).GetSceneObject().Name().rfind(prefix, 0) == 0 &&
          parent.GetChild(i).GetSceneObject().IsAlive())
        ++n;
    return n;
  }
  SceneEventBus& Bus() { return OpenBus(); }
};

// ---- Gold text.

struct GoldCase {
  int gold;
  std::string text;
};

void PrintTo(const GoldCase& c, std::ostream* os) {
  *os << c.gold;
}

class GoldTextTest : public ::testing::TestWithParam<GoldCase> {};

// A trailing ".0" is dropped, so 10000 gives "10K", and 99999 rounds up to "100K" rather than
// "100.0K".
TEST_P(GoldTextTest, PlainBelowTenThousandElseThousandsToOneDecimalTiesToEven) {
  EXPECT_EQ(UIMainDialog::GoldText(GetParam().gold), GetParam().text);
}

// 12.25 and 12.75 are exact in binary, so they are real ties and go to the even digit: 12.2 and
// 12.8. The others only look like ties: the nearest floats to 10.05 and 12.35 lie slightly above
// and give 10.1 and 12.4, while that to 99.95 lies slightly below and gives 99.9.
INSTANTIATE_TEST_SUITE_P(Counts, GoldTextTest,
                         ::testing::Values(GoldCase{0, "0"}, GoldCase{9999, "9999"}, GoldCase{10000, "10K"},
                                           GoldCase{10049, "10K"}, GoldCase{10050, "10.1K"}, GoldCase{12250, "12.2K"},
                                           GoldCase{12345, "12.3K"}, GoldCase{12350, "12.4K"}, GoldCase{12750, "12.8K"},
                                           GoldCase{99950, "99.9K"}, GoldCase{99999, "100K"},
                                           GoldCase{123456, "123.5K"}, GoldCase{1000000, "1000K"}),
                         [](const auto& p) { return "Gold" + std::to_string(p.param.gold); });

TEST_F(UIMainDialogTest, ShowingWritesTheProfilesGoldAndTheCounterFollowsOnlyWhenAsked) {
  engine::Ref<UIMainDialog> d = ShowMain();
  ASSERT_TRUE(d);
  EXPECT_EQ(TextOf(d->goldCountText), "100");
  // Changing the profile alone leaves the label as it was; UpdateGoldCount is what reads the
  // amount again.
  User().SetGoodsCount(101, 12345);
  EXPECT_EQ(TextOf(d->goldCountText), "100");
  d->UpdateGoldCount();
  EXPECT_EQ(TextOf(d->goldCountText), "12.3K");
  // The argument is the total to show, not an amount to add: the label reads 77, not 12345 + 77.
  d->AddGoldCount(77);
  EXPECT_EQ(TextOf(d->goldCountText), "77");
  EXPECT_EQ(Errors(), 0) << lobbytest::Problems(te.Logs());
}

// ---- The coin flight.

TEST_F(UIMainDialogTest, AWonBattlesGoldFliesInAfterTheOpeningSlideCoinByCoin) {
  engine::Ref<UIMainDialog> d = ShowMain();
  // The settlement pays 25 gold, then tells the lobby.
  User().ChangeGoodsCount(101, 25);
  // The profile already holds 125 at this point. The event only notes 25 as pending, and the label
  // keeps the old 100 so the coins can count it up.
  Bus().Publish(UIEventGameVictory(25, {}));
  EXPECT_EQ(UIMainDialog::collectGoldCount(), 25);
  EXPECT_EQ(TextOf(d->goldCountText), "100");
  d->PlayBtnCanvasAnim(true);
  // The condition below assigns and tests in one expression, so effect holds the found component
  // as soon as the wait succeeds.
  engine::Ref<ParticleTargetMove> effect;
  ASSERT_TRUE(
      te.StepUntil([&] { return static_cast<bool>(effect = d->GetComponentInChildren<ParticleTargetMove>()); }, 60));
  EXPECT_EQ(UIMainDialog::collectGoldCount(), 0) << "taken at once";
  // One particle flies for each gold won, starting the count of arrivals that the label follows.
  EXPECT_EQ(effect->par->ParticleCount(), 25);
  EXPECT_EQ(effect->wPos, d->goldOriginTran->Position());
  std::vector<std::string> counter;
  // Copied before the member is replaced. The wrapper calls the copy first and reads the label
  // afterwards, so each entry is the text after that coin was counted.
  const std::function<void()> arrive = effect->onParticalDone;
  effect->onParticalDone = [&, arrive] {
    arrive();
    counter.push_back(TextOf(d->goldCountText));
  };
  // Becomes empty when the object is destroyed, which is how the wait below notices that the
  // effect has been removed.
  engine::Ref<engine::SceneObject> effectObject(&effect->GetSceneObject());
  ASSERT_TRUE(te.StepUntil([&] { return !effectObject; }, 600)) << "the end action removes the effect";
  std::vector<std::string> expected;
  // The count starts from the total less the pending gold, 125 - 25 = 100, and each coin adds one.
  for (int g = 101; g <= 125; ++g) expected.push_back(std::to_string(g));
  EXPECT_EQ(counter, expected);
  EXPECT_EQ(TextOf(d->goldCountText), "125");
  EXPECT_GE(Plays(AudioType::ShortMusic_GetCoin), 1u);
  EXPECT_LE(Plays(AudioType::ShortMusic_GetCoin), 6u) << "never more than six coin sounds at once";
}

TEST_F(UIMainDialogTest, ABattleStartedBeforeTheFlightDropsThePendingCoins) {
  engine::Ref<UIMainDialog> d = ShowMain();
  Bus().Publish(UIEventGameVictory(25, {}));
  d->OnClickBattleStartBtn();
  // 1.3 s carries the title past the battle request at 1.2 s, where pending coins are dropped.
  te.StepSeconds(1.3f);
  EXPECT_EQ(UIMainDialog::collectGoldCount(), 0);
  d->PlayBtnCanvasAnim(true);
  // Longer than the 0.5 s slide, after which a flight would have begun had any gold been pending.
  te.StepSeconds(1.f);
  EXPECT_FALSE(d->GetComponentInChildren<ParticleTargetMove>());
  EXPECT_EQ(TextOf(d->goldCountText), "100");
}

// ---- The battle button.

TEST_F(UIMainDialogTest, TheBattleButtonBlocksTheLobbyRequestsTheBattleAt1Point2SecondsAndIgnoresASecondClick) {
  engine::Ref<UIMainDialog> d = ShowMain();
  std::vector<float> requests;
  // The string returned by a recorder ends up in published, in the order of the events. This one
  // also keeps the time, so the delay can be measured.
  Record<UIEventLobbyClickBattle>([&](const UIEventLobbyClickBattle&) {
    requests.push_back(engine::Time::Now());
    return std::string("ClickBattle");
  });
  Record<UIEventLobbyClickLineup>([](const UIEventLobbyClickLineup&) { return std::string("ClickLineup"); });
  const float start = engine::Time::Now();
  d->battleStartBtn->onClick().Invoke();
  EXPECT_TRUE(d->isClickStartBattle);
  EXPECT_EQ(Buttons(*d), (std::vector<bool>{false, false, false, false}));
  EXPECT_EQ(Count(d->GetTransform(), "PlayStageTitle"), 1);
  // A second battle click, a lineup click and a draw click while the title runs.
  d->battleStartBtn->onClick().Invoke();
  d->lineupEditBtn->onClick().Invoke();
  d->drawCardsBtn->onClick().Invoke();
  EXPECT_EQ(Count(d->GetTransform(), "PlayStageTitle"), 1);
  EXPECT_EQ(Gold(), 100) << "no draw was paid";
  // Gold that becomes pending after the click must be dropped as well, which shows that the drop
  // happens at the request and not only at the click.
  Bus().Publish(UIEventGameVictory(9, {}));
  // The two waits enclose the request: nothing at 1.15 s, exactly one at 1.25 s.
  te.StepSeconds(1.15f);
  EXPECT_TRUE(published.empty());
  te.StepSeconds(0.1f);
  ASSERT_EQ(published, (std::vector<std::string>{"ClickBattle"}));
  // The request can only fall on a frame, so it may be off by up to one frame of 1/60 s, plus
  // float rounding.
  EXPECT_NEAR(requests[0] - start, 1.2f, 1.f / 60 + 1e-4f);
  EXPECT_EQ(UIMainDialog::collectGoldCount(), 0) << "the pending coins are dropped";
  // The flag outlives the request, so a click during the closing slide is still ignored. It is
  // found cleared after the next half second.
  EXPECT_TRUE(d->isClickStartBattle);
  te.StepSeconds(0.5f);  // UIMainBtnAniDuration
  EXPECT_FALSE(d->isClickStartBattle);
  // The title's object is counted one frame after the flag has cleared, to let its removal take
  // effect.
  te.Step();
  EXPECT_EQ(Count(d->GetTransform(), "PlayStageTitle"), 0);
  d->battleStartBtn->onClick().Invoke();
  EXPECT_EQ(Count(d->GetTransform(), "PlayStageTitle"), 1) << "a new click is taken once the title is over";
}

// ---- The panel slide.

struct SlideCase {
  // The direction of the slide and the reason for it are separate inputs. isOpen chooses start,
  // end and easing; battleClicked only decides whether the battle dialog is told "start" or
  // "back".
  std::string name;
  bool isOpen;
  bool battleClicked;
};

void PrintTo(const SlideCase& c, std::ostream* os) {
  *os << c.name;
}

class PanelSlideTest : public UIMainDialogTest, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(PanelSlideTest, EachPanelJumpsToItsStartAndEasesToItsEndThenTheButtonsComeBack) {
  const SlideCase& c = GetParam();
  engine::Ref<UIMainDialog> d = ShowMain();
  Record<StateEventBattleSplite>([](const StateEventBattleSplite& e) {
    return std::string("Splite ") + (e.isStart ? "start " : "back ") + engine::FloatText(e.duration);
  });
  // Set by hand, so the slide can be tested without running the stage title first.
  d->isClickStartBattle = c.battleClicked;
  // The argument is the interactable state, so false blocks the buttons. Without this step the
  // final check could not show that the slide itself gives them back.
  d->DisableBtn(false);
  d->PlayBtnCanvasAnim(c.isOpen);
  // The event goes out at the call, before any frame has run, and carries the slide's length so
  // the battle dialog can move in time with it.
  EXPECT_EQ(published,
            (std::vector<std::string>{std::string("Splite ") + (c.battleClicked ? "start" : "back") + " 0.5"}));
  struct Panel {
    engine::ui::RectTransform* rect;
    bool vertical;
    float out;
  };
  // Each panel moves along one axis, between 0 when shown and 500 units outwards when hidden: top
  // and right are positive, bottom and left negative.
  const Panel panels[] = {{d->TopRect.Get(), true, 500.f},
                          {d->bottomRect.Get(), true, -500.f},
                          {d->LeftRect.Get(), false, -500.f},
                          {d->RightRect.Get(), false, 500.f}};
  const auto axis = [](const Panel& p) {
    return p.vertical ? p.rect->AnchoredPosition().y : p.rect->AnchoredPosition().x;
  };
  // Checked before the first step: the jump to the start position is immediate. A panel left where
  // it was would ease from the wrong place.
  for (const Panel& p : panels) EXPECT_EQ(axis(p), c.isOpen ? p.out : 0.f);
  te.StepSeconds(0.25f);
  // 0.25 s of 0.5 s is progress 0.5. For closing, OutCubic gives 1 - 0.5^3 = 0.875 there, so the
  // top panel stands near 437.5. OutBack runs beyond its end before settling, so an opening panel
  // can be past 0 at this moment.
  const float eased =
      engine::tween::EaseValue(c.isOpen ? engine::tween::Ease::OutBack : engine::tween::Ease::OutCubic, 0.5f);
  for (const Panel& p : panels) {
    const float from = c.isOpen ? p.out : 0.f;
    const float to = c.isOpen ? 0.f : p.out;
    EXPECT_NEAR(axis(p), from + (to - from) * eased, 0.05f) << p.rect->GetSceneObject().Name();
  }
  EXPECT_EQ(Buttons(*d), (std::vector<bool>{false, false, false, false}));
  // In total 0.51 s, just over the slide's length. The panels must then stand exactly on their end
  // values, hence no tolerance.
  te.StepSeconds(0.26f);
  for (const Panel& p : panels) EXPECT_EQ(axis(p), c.isOpen ? 0.f : p.out);
  EXPECT_EQ(Buttons(*d), (std::vector<bool>{true, true, true, true}));
}

INSTANTIATE_TEST_SUITE_P(Slides, PanelSlideTest,
                         ::testing::Values(SlideCase{"Opening", true, false},
                                           SlideCase{"ClosingForABattle", false, true},
                                           SlideCase{"ClosingForTheEditor", false, false}),
                         [](const auto& p) { return p.param.name; });

TEST_F(UIMainDialogTest, WithAPanelMissingTheSlideOnlyTellsTheBattleDialog) {
  engine::Ref<UIMainDialog> d = ShowMain();
  Record<StateEventBattleSplite>([](const StateEventBattleSplite&) { return std::string("Splite"); });
  // One empty panel reference is enough to leave out the whole slide, not just that panel's part.
  d->TopRect = {};
  d->DisableBtn(false);
  // The right panel serves as a witness: an opening slide would have thrown it to 500 first.
  const Vector2 right = d->RightRect->AnchoredPosition();
  d->PlayBtnCanvasAnim(true);
  te.StepSeconds(1.f);
  EXPECT_EQ(published, (std::vector<std::string>{"Splite"}));
  EXPECT_EQ(d->RightRect->AnchoredPosition(), right);
  // The buttons come back at the end of the slide. As none runs here, they stay as DisableBtn left
  // them.
  EXPECT_EQ(Buttons(*d), (std::vector<bool>{false, false, false, false}));
}

// ---- The red dot and the buttons' flags.

TEST_F(UIMainDialogTest, TheRedDotCountsTheOwnedUnitsOutsideTheLineup) {
  engine::Ref<UIMainDialog> d = ShowMain();
  // With nothing owned outside the lineup the dot is hidden, not shown with a zero.
  d->FlushRedPoint();
  EXPECT_FALSE(Active(d->lineUpRedPoint));
  // The three units are the same, yet each is counted, so the text is the number of units and not
  // of kinds.
  for (int i = 0; i < 3; ++i) BarracksManager::Instance().AddBarracksUnit(1, 1);
  d->FlushRedPoint();
  EXPECT_TRUE(Active(d->lineUpRedPoint));
  EXPECT_EQ(TextOf(d->notViewText), "3");
}

TEST_F(UIMainDialogTest, ALobbyDragBlocksTheButtonsUntilItEnds) {
  engine::Ref<UIMainDialog> d = ShowMain();
  // The event carries the state of the drag, and the buttons get its opposite.
  Bus().Publish(LobbyDrayUnitEvent(true));
  EXPECT_EQ(Buttons(*d), (std::vector<bool>{false, false, false, false}));
  Bus().Publish(LobbyDrayUnitEvent(false));
  EXPECT_EQ(Buttons(*d), (std::vector<bool>{true, true, true, true}));
}

TEST_F(UIMainDialogTest, TheSettingsButtonStopsLobbyDraggingAndStacksTheSettings) {
  // A minimal settings template: a stretched rect, a canvas and the dialog component. It has to be
  // registered before the click, since the lookup fails without it, as the next test shows.
  assets.AddPrefab("UISettingDialog", R"({"format": 1, "root": {"name": "UISettingDialog", "layer": "UI",
      "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1]},
      "components": [{"type": "Canvas", "fields": {"renderMode": "Camera"}}, {"type": "CanvasScaler"},
                     {"type": "UISettingDialog"}]}})");
  engine::Ref<UIMainDialog> d = ShowMain();
  Record<LobbyDisableDrayEvent>([](const LobbyDisableDrayEvent& e) {
    return std::string("LobbyDisableDray ") + (e.allowDrag ? "true" : "false");
  });
  d->isClickStartBattle = true;  // the settings do not wait for the title
  d->settingsBtn->onClick().Invoke();
  // No "true" follows while the settings are open, so the board can't be dragged beneath them.
  EXPECT_EQ(published, (std::vector<std::string>{"LobbyDisableDray false"}));
  EXPECT_TRUE(DialogUtil::IsDialogShowing<UISettingDialog>());
}

TEST_F(UIMainDialogTest, WithoutASettingsTemplateTheLobbyKeepsItsDragging) {
  engine::Ref<UIMainDialog> d = ShowMain();
  Record<LobbyDisableDrayEvent>([](const LobbyDisableDrayEvent& e) {
    return std::string("LobbyDisableDray ") + (e.allowDrag ? "true" : "false");
  });
  d->settingsBtn->onClick().Invoke();
  // Dragging is stopped before the dialog is looked up. When the lookup fails, a second event has
  // to undo the first, or the lobby would stay without dragging.
  EXPECT_EQ(published, (std::vector<std::string>{"LobbyDisableDray false", "LobbyDisableDray true"}));
  EXPECT_TRUE(te.Logs().Contains(engine::LogLevel::Error, "app log -> no find dialog => UISettingDialog"));
}

TEST_F(UIMainDialogTest, TheLineupButtonBlocksTheLobbyAndAsksForTheEditor) {
  engine::Ref<UIMainDialog> d = ShowMain();
  Record<UIEventLobbyClickLineup>([](const UIEventLobbyClickLineup&) { return std::string("ClickLineup"); });
  d->lineupEditBtn->onClick().Invoke();
  EXPECT_EQ(published, (std::vector<std::string>{"ClickLineup"}));
  // Unlike after a slide, the buttons stay blocked here while the editor is showing.
  EXPECT_EQ(Buttons(*d), (std::vector<bool>{false, false, false, false}));
  EXPECT_TRUE(Com::Qarn::Dialogs::DialogUtil::IsDialogShowing<UILineupEditDialog>()) << lobbytest::Problems(te.Logs());
}

TEST_F(UIMainDialogTest, ClosingTheDialogUnbindsItsButtonsAndMessages) {
  engine::Ref<UIMainDialog> d = ShowMain();
  // Taken before closing, so the test can click the same button afterwards and see whether the
  // dialog still listens.
  engine::Ref<AnimatedButton> battleButton = d->battleStartBtn;
  d->Close();
  Bus().Publish(UIEventGameVictory(5, {}));
  // A message handler left bound would have made 5 gold pending.
  EXPECT_EQ(UIMainDialog::collectGoldCount(), 0);
  battleButton->onClick().Invoke();
  EXPECT_FALSE(d->isClickStartBattle);
  te.Step();
  EXPECT_EQ(Errors(), 0) << lobbytest::Problems(te.Logs());
}

// ---- The lineup button and the merge preview, against the board's drag handling.

TEST_F(UIMainDialogTest, TheLineupButtonEndsAnyBoardGestureFirst) {
  engine::Ref<UIMainDialog> d = ShowMain();
  BuildScene();
  Module().SetBattleMgr(battle);
  battle->OnLevelInit();
  UnitView& unit = Spawn(41, 1, 1, EmCampType::Friend, {0, -1});
  // The drag state is static and shared by the whole board, so a gesture can be set up by
  // assigning it directly, without simulating a pointer.
  DragManager::currentDrayUnitView = engine::MakeRef(unit);
  DragManager::isDragging = true;
  // Both parts of the state must be cleared. A unit left in place would still count as dragged
  // while the editor is open.
  d->lineupEditBtn->onClick().Invoke();
  EXPECT_FALSE(DragManager::CurrentDrayUnitView());
  EXPECT_FALSE(DragManager::isDragging);
}

// Starts with the dialog shown and a board ready for units. Over plays the pointer moving onto a
// unit, and Preview and Expected turn what is shown and what should be shown into strings of one
// format for comparison.
class MergePreviewTest : public UIMainDialogTest {
 protected:
  void SetUp() override {
    UIMainDialogTest::SetUp();
    dialog = ShowMain();
    BuildScene();
    Module().SetBattleMgr(battle);
    battle->OnLevelInit();
  }
  // A null unit means that the pointer is over none.
  void Over(UnitView* unit) { Bus().Publish(AfterMergeUnitInfoEvent(unit)); }
  // "hidden", or "kind/level at (x, y)" of the shown preview.
  std::string Preview() const {
    // "none" means the preview was never made, which is different from "hidden", where it exists
    // but is switched off.
    const UnitNextLevelInfo* p = dialog->unitNextLevelInfo.Get();
    if (!p) return "none";
    if (!p->GetSceneObject().ActiveSelf()) return "hidden";
    // Positions are rounded to whole units, so small float differences in the projection don't
    // matter.
    const Vector2 at = static_cast<const engine::ui::RectTransform&>(p->GetTransform()).AnchoredPosition();
    return std::to_string(p->baseID) + "/" + std::to_string(p->lv) + " at " + engine::FloatText(std::round(at.x)) +
           "," + engine::FloatText(std::round(at.y));
  }
  // Projects the unit's world position into the dialog's own rect, since the preview is a direct
  // child of the dialog. The format must match Preview character for character.
  std::string Expected(const UnitView& over, int kind, int lv) const {
    const Vector2 at = DragManager::WorldPointToScreenPoint(
        static_cast<const engine::ui::RectTransform*>(&dialog->GetTransform()), over.GetTransform().Position());
    return std::to_string(kind) + "/" + std::to_string(lv) + " at " + engine::FloatText(std::round(at.x)) + "," +
           engine::FloatText(std::round(at.y));
  }

  engine::Ref<UIMainDialog> dialog;
};

TEST_F(MergePreviewTest, ShowsTheNextLevelOverAnEqualUnitOnlyWhileOneIsDragged) {
  // After the first number come kind and level. The units below differ from this one in a single
  // respect, be it level, kind or camp; equal differs only in its number and cell.
  UnitView& dragged = Spawn(41, 1, 2, EmCampType::Friend, {0, -1});
  UnitView& equal = Spawn(42, 1, 2, EmCampType::Friend, {1, -1});
  UnitView& otherLevel = Spawn(43, 1, 1, EmCampType::Friend, {2, -1});
  UnitView& otherKind = Spawn(44, 2, 2, EmCampType::Friend, {0, -2});
  UnitView& enemyUnit = Spawn(0, 1, 2, EmCampType::Enemy, {0, 1});

  Over(&equal);
  EXPECT_EQ(Preview(), "none") << "no unit is dragged: nothing is made";
  DragManager::currentDrayUnitView = engine::MakeRef(dragged);
  Over(&equal);
  // Two units of kind 1 at level 2 would merge into level 3, so the preview reads "1/3".
  EXPECT_EQ(Preview(), Expected(equal, 1, 3));
  const engine::Ref<UnitNextLevelInfo> made = dialog->unitNextLevelInfo;
  EXPECT_EQ(made->GetTransform().Parent().Get(), &dialog->GetTransform());
  EXPECT_EQ(made->GetTransform().LocalScale(), engine::Vector3::One());
  for (UnitView* unit : {&otherLevel, &otherKind, &enemyUnit, &dragged}) {
    // Shown again before each unit, so that "hidden" is the effect of that unit and not left over
    // from the one before. The dragged unit itself also hides it.
    Over(&equal);
    Over(unit);
    EXPECT_EQ(Preview(), "hidden") << unit->GetSceneObject().Name();
  }
  Over(&equal);
  Over(nullptr);
  EXPECT_EQ(Preview(), "hidden");
  Over(&equal);
  EXPECT_EQ(dialog->unitNextLevelInfo, made) << "made once, then reused";
  EXPECT_FALSE(dialog->unitNextLevelInfoObj->ActiveSelf()) << "the template stays hidden";
  // The drag ends: a unit under the pointer leaves the preview as it is.
  DragManager::currentDrayUnitView = {};
  Over(&otherKind);
  // Without a drag the message is ignored altogether: the preview neither hides nor moves to the
  // other unit.
  EXPECT_EQ(Preview(), Expected(equal, 1, 3));
}

// ---- Missing templates.

struct MissingCase {
  std::string name;
  // Serves both as the template that is held back and as the quoted text expected in the error
  // log.
  std::string address;
};

void PrintTo(const MissingCase& c, std::ostream* os) {
  *os << c.name;
}

class MissingTemplateTest : public UIMainDialogTest, public ::testing::WithParamInterface<MissingCase> {
 protected:
  // Holds back just the template under test, so the rest of the dialog works as usual.
  bool Ships(const std::string& address) const override { return address != GetParam().address; }
};

TEST_P(MissingTemplateTest, IsLoggedAndTheDialogGoesOnWithoutThatEffect) {
  const MissingCase& c = GetParam();
  engine::Ref<UIMainDialog> d = ShowMain();
  Record<UIEventLobbyClickBattle>([](const UIEventLobbyClickBattle&) { return std::string("ClickBattle"); });
  if (c.address == UIMainDialog::StageTitleAddress) {
    d->OnClickBattleStartBtn();
    // Without a title there is nothing to wait for: the request comes within the click itself,
    // with no frame run, and the flag and the buttons are given back at once.
    EXPECT_EQ(published, (std::vector<std::string>{"ClickBattle"})) << "the battle starts without its title";
    EXPECT_FALSE(d->isClickStartBattle);
    EXPECT_EQ(Buttons(*d), (std::vector<bool>{true, true, true, true}));
  } else {
    User().ChangeGoodsCount(101, 25);
    Bus().Publish(UIEventGameVictory(25, {}));
    // Called directly, without the opening slide that normally leads to it.
    d->DeliverCoin();
    EXPECT_EQ(UIMainDialog::collectGoldCount(), 0);
    // With no coins to count it up, the label goes straight from 100 to 100 + 25. The pending gold
    // is still used up, so it can't be delivered a second time.
    EXPECT_EQ(TextOf(d->goldCountText), "125") << "the counter shows the total at once";
  }
  EXPECT_TRUE(te.Logs().ContainsSubstring(engine::LogLevel::Error, "\"" + c.address + "\""));
}

INSTANTIATE_TEST_SUITE_P(Templates, MissingTemplateTest,
                         ::testing::Values(MissingCase{"StageTitle", "PlayStageTitle"},
                                           MissingCase{"CoinEffect", "ParticleTargetMove"}),
                         [](const auto& p) { return p.param.name; });

}  // namespace
}  // namespace lobbytest
