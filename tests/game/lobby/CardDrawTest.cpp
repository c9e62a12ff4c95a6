// The card draw of the lobby's main dialog on the level fixture's island: the price and its
// refusal, the analytics, the early-stage kinds, the cell reserved at once, the card's animations,
// the star flying to the reserved cell or to the lineup button, and the missing templates.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/time/Time.h"
#include "game/barracks/BarracksManager.h"
#include "game/hex/HexGridManager.h"
#include "game/lobby/BattleDrawCardItem.h"
#include "game/lobby/UIMainDialog.h"
#include "game/presentation/ui/UITips.h"
#include "game/shell/events/LobbyDisableDrayEvent.h"
#include "tests/game/lobby/LobbyFixture.h"

namespace lobbytest {
namespace {

using engine::Vector2Int;
using engine::Vector3;

// Drives the main dialog's card draw from the click to the moment the unit is shown on the island.
// OpenLobby lays four cells, blocks those of the starting army and records published messages; a
// test then draws, presses the card's receive button through Receive and steps time until the star
// lands. The draw stores the unit and reserves its cell at once, whereas the LineUpUnit message
// follows when the star arrives. Tests therefore check stored state right after the draw and
// messages after stepping. Parameterised suites vary the early-draw table and withhold one
// template at a time.
class CardDrawTest : public LobbyFixture {
 protected:
  // The lobby with the island of map 1: the starting army stands on (0,-1), (1,-1) and (0,-2);
  // (2,-1) is free unless `full`.
  engine::Ref<UIMainDialog> OpenLobby(bool full = false) {
    StartLobby();
    BuildScene();
    Module().SetMapMgr(map);
    for (Vector2Int cell : {Vector2Int{0, -1}, Vector2Int{1, -1}, Vector2Int{2, -1}, Vector2Int{0, -2}}) {
      AddCell(cell.x, cell.y);
    }
    for (Vector2Int cell : {Vector2Int{0, -1}, Vector2Int{1, -1}, Vector2Int{0, -2}}) {
      // Despite the method's name, the value 1000 marks a cell as taken. AddCell lays each node
      // with 1, so the army's cells have to be blocked by hand here.
      HexGridManager::SetGridIsReachable(cell, 1000);
    }
    // With the fourth cell blocked too, a draw finds no place on the island.
    if (full) HexGridManager::SetGridIsReachable({2, -1}, 1000);
    engine::Ref<UIMainDialog> d = Show<UIMainDialog>();
    // Recording starts once the dialog is shown, so these recorders do not pick up what opening it
    // publishes.
    RecordBarracksMessages();
    Record<LobbyDisableDrayEvent>([](const LobbyDisableDrayEvent& e) {
      return std::string("LobbyDisableDray ") + (e.allowDrag ? "true" : "false");
    });
    return d;
  }
  // The order is battle start, lineup edit, draw, settings; the expected vectors rely on it.
  static std::vector<bool> Buttons(const UIMainDialog& d) {
    return {d.battleStartBtn->Interactable(), d.lineupEditBtn->Interactable(), d.drawCardsBtn->Interactable(),
            d.settingsBtn->Interactable()};
  }
  // Steps until the card offers its receive button, then presses it.
  void Receive(UIMainDialog& d) {
    // A failed assertion returns from this helper alone; the calling test carries on after the
    // call.
    engine::Ref<BattleDrawCardItem> item = d.singleCard;
    ASSERT_TRUE(item);
    // The board appears about 38/45 s after the draw, so 120 steps of 1/60 s leave ample room.
    ASSERT_TRUE(te.StepUntil([&] { return item->receiveBtn->GetSceneObject().ActiveSelf(); }, 120));
    item->receiveBtn->onClick().Invoke();
  }
  int DrawCount() { return UserInfo().drawCardTime(); }
  // back() on an empty vector is undefined, hence the fallback for a test that has published
  // nothing.
  std::string Last() const { return published.empty() ? "" : published.back(); }
  std::size_t CountOf(const std::string& prefix) const {
    // Matches by prefix, so "LineUpUnit" counts these messages whatever id and flags follow.
    return static_cast<std::size_t>(std::count_if(published.begin(), published.end(),
                                                  [&](const std::string& m) { return m.rfind(prefix, 0) == 0; }));
  }
};

TEST_F(CardDrawTest, NineteenGoldIsRefusedWithTheToastAndNothingElse) {
  engine::Ref<UIMainDialog> d = OpenLobby();
  // Goods id 101 is the gold that Gold() reads. A draw costs 20, so 19 is the largest amount that
  // must be refused.
  User().SetGoodsCount(101, 19);
  // Brings the label to 19 before the click, so the later check shows that the refusal left it
  // there.
  d->UpdateGoldCount();
  published.clear();
  analytics.clear();
  d->drawCardsBtn->onClick().Invoke();
  EXPECT_TRUE(DialogUtil::IsDialogShowing<Tolvex::UITips>());
  // The click is reported even when refused, with 0 where a paid draw reports 1.
  EXPECT_EQ(analytics, (std::vector<std::string>{"ClickCards 0"}));
  EXPECT_EQ(Gold(), 19);
  EXPECT_EQ(TextOf(d->goldCountText), "19");
  EXPECT_EQ(DrawCount(), 0);
  EXPECT_EQ(BarracksManager::Instance().UnitsDic().size(), 3u);
  EXPECT_TRUE(published.empty());
  EXPECT_EQ(Buttons(*d), (std::vector<bool>{true, true, true, true}));
  EXPECT_FALSE(d->singleCard);
  EXPECT_FALSE(Active(d->backPnel));
}

TEST_F(CardDrawTest, TwentyGoldPaysCountsAndAddsTheUnitWithItsCellReservedAtOnce) {
  engine::Ref<UIMainDialog> d = OpenLobby();
  // Exactly the price: the boundary at which the draw goes through and leaves zero.
  User().SetGoodsCount(101, 20);
  published.clear();
  analytics.clear();
  d->drawCardsBtn->onClick().Invoke();
  EXPECT_EQ(Gold(), 0);
  EXPECT_EQ(TextOf(d->goldCountText), "0");
  // The vector comparison also fixes the order: the spending is reported before the click.
  EXPECT_EQ(analytics, (std::vector<std::string>{"GetRes level:1 coin:-20", "ClickCards 1"}));
  EXPECT_EQ(DrawCount(), 1);
  const int id = BarracksManager::Instance().CurrentBarracksSoldierId();
  const BarracksManager::UnitRecord unit = BarracksManager::Instance().GetBarracksUnitData(id);
  ASSERT_TRUE(unit);
  EXPECT_EQ(unit->Lv, 1);
  // Asserted because the next lines index both entries; it also shows that no third message went
  // out.
  ASSERT_EQ(published.size(), 2u);
  EXPECT_EQ(published[0], "LobbyDisableDray false");
  EXPECT_EQ(published[1],
            "AddNewUnit " + std::to_string(id) + " " + std::to_string(unit->BaseID) + " 1 [owned 11 lined 00]");
  // Lined up on the free cell, the cell blocked, nothing shown yet.
  const BarracksManager::UnitRecord lined = BarracksManager::Instance().GetLineupUnitData(id);
  ASSERT_TRUE(lined);
  // The other three cells belong to the starting army, which leaves (2,-1) as the single
  // candidate.
  EXPECT_EQ(lined->GridPos, (Vector2Int{2, -1}));
  EXPECT_TRUE(User().BarracksInfo->Lineup().ContainsKey(id)) << "stored at once";
  EXPECT_EQ(WalkLayer({2, -1}), 1000);
  // The unit is already in the lineup data, yet this message must wait for the star to land.
  EXPECT_EQ(CountOf("LineUpUnit"), 0u);
  EXPECT_EQ(Buttons(*d), (std::vector<bool>{false, false, false, false}));
  EXPECT_TRUE(Active(d->backPnel));
  ASSERT_TRUE(d->singleCard);
  // IsEmpty is true when the draw found a free cell and false when the island is full.
  EXPECT_TRUE(d->singleCard->IsEmpty);
  EXPECT_EQ(d->singleCard->UniqueId, id);
  EXPECT_EQ(Plays(AudioType::ShortMusic_DrawCardMove), 1u);
}

TEST_F(CardDrawTest, TheCardRisesTurnsAndRevealsItselfOnTheFortyFifthsOfASecond) {
  engine::Ref<UIMainDialog> d = OpenLobby();
  d->OnClickDrawCards();
  engine::Ref<BattleDrawCardItem> item = d->singleCard;
  ASSERT_TRUE(item);
  engine::Transform& c = item->GetTransform();
  EXPECT_EQ(d->card, engine::MakeRef(c));
  const float buttonY =
      static_cast<const engine::ui::RectTransform&>(d->drawCardsBtn->GetTransform()).AnchoredPosition().y;
  // Built from the button's current position, so a layout change does not break it: with the
  // button at y -700 the card would start at -960 + 700 = -260.
  EXPECT_EQ(c.LocalPosition(), (Vector3{0.f, -960.f - buttonY, 0.f})) << "below the screen";
  // For a half turn w is the cosine of 90 degrees, which is 0; the last check of this test expects
  // w back at 1, no rotation.
  EXPECT_EQ(c.LocalRotation(), engine::Quaternion(-1.f, 0.f, 0.f, 0.f)) << "a half turn about x";
  EXPECT_EQ(c.LocalScale(), (Vector3{0.2f, 0.2f, 0.2f}));
  EXPECT_TRUE(item->cardBack->GetSceneObject().ActiveSelf());
  // Frame by frame: the rise ends at 19/45 s (y 184, straight, scale 0.85); the bounce hides the
  // back at 6/45 s and shows the board at 19/45 s of its own.
  const float start = engine::Time::Now();
  float highest = -1e9f;
  // A negative value means not seen yet; it also fails the checks below if the event never comes.
  float backHiddenAt = -1.f;
  float boardAt = -1.f;
  // The limit of 2 s ends the loop when the board never shows, so a broken animation fails instead
  // of hanging.
  while (boardAt < 0.f && engine::Time::Now() - start < 2.f) {
    te.Step();
    const float t = engine::Time::Now() - start;
    highest = std::max(highest, c.LocalPosition().y);
    if (backHiddenAt < 0.f && !item->cardBack->GetSceneObject().ActiveSelf()) backHiddenAt = t;
    if (boardAt < 0.f && item->receiveBtn->GetSceneObject().ActiveSelf()) {
      boardAt = t;
      EXPECT_EQ(Plays(AudioType::ShortMusic_GetCard), 1u) << "the sound plays with the board";
    }
  }
  // The bounce starts in the frame after the rise ends: up to two frames of rounding.
  const float frames = 2.f / 60 + 1e-4f;
  // The rise takes 19/45 s and the back hides 6/45 s into the bounce: 25/45, about 0.556 s.
  EXPECT_NEAR(backHiddenAt, 25.f / 45, frames);
  // 19/45 s of rise plus 19/45 s of bounce give 38/45, about 0.844 s.
  EXPECT_NEAR(boardAt, 38.f / 45, frames);
  // The bounce climbs 45 above the 184 where the rise ends, so the peak is 229.
  EXPECT_NEAR(highest, 184.f + 45.f, 0.5f) << "the bounce's top";
  // The loop stops in the frame that shows the board, so position, scale and rotation must have
  // settled by then.
  EXPECT_NEAR(c.LocalPosition().y, 0.f, 1e-3f);
  EXPECT_EQ(c.LocalScale(), Vector3::One());
  EXPECT_NEAR(c.LocalRotation().w, 1.f, 1e-5f);
}

TEST_F(CardDrawTest, TheStarLandsOnTheReservedCellAndOnlyThenTheUnitIsShown) {
  engine::Ref<UIMainDialog> d = OpenLobby();
  d->OnClickDrawCards();
  const int id = d->singleCard->UniqueId;
  // This reference turns false once the star is destroyed, which is how the tests detect the end
  // of its flight.
  engine::Ref<engine::Transform> star = d->singleCard->star_dialog;
  ASSERT_TRUE(star);
  EXPECT_FALSE(star->GetSceneObject().ActiveSelf());
  EXPECT_EQ(star->LocalScale(), (Vector3{20.f, 20.f, 20.f}));
  // Copied before the card is received, so the later distance does not depend on the card still
  // existing.
  const Vector3 target = d->singleCard->Target;
  Receive(*d);
  te.StepSeconds(0.36f);
  EXPECT_EQ(Buttons(*d), (std::vector<bool>{true, true, true, true})) << "free once the star flies";
  EXPECT_FALSE(Active(d->backPnel));
  EXPECT_EQ(Last(), "LobbyDisableDray true");
  // The star covers 60 units per second: 90 units left would take 1.5 s.
  const float duration = (star->Position() - target).Magnitude() / 60.f;
  // Stops short of the landing by 5 percent of the flight: for 1.5 s that is 0.4 + 1.425 = 1.825
  // s.
  te.StepSeconds(0.4f + duration * 0.95f);
  EXPECT_EQ(CountOf("LineUpUnit"), 0u) << "still flying";
  ASSERT_TRUE(te.StepUntil([&] { return CountOf("LineUpUnit") > 0; }, 240));
  EXPECT_FALSE(star) << "gone after shrinking";
  EXPECT_EQ(Last(), "LineUpUnit " + std::to_string(id) + " [owned 11 lined 11]");
  // Another second of stepping catches a landing that would publish its message twice.
  te.StepSeconds(1.f);
  EXPECT_EQ(CountOf("LineUpUnit"), 1u);
}

TEST_F(CardDrawTest, AFullIslandSendsTheStarToTheLineupButtonAndTheRedDotCountsItSoonAfter) {
  engine::Ref<UIMainDialog> d = OpenLobby(true);
  d->OnClickDrawCards();
  const int id = d->singleCard->UniqueId;
  EXPECT_FALSE(d->singleCard->IsEmpty);
  // With no cell to aim at, the target is the lineup button's own position.
  EXPECT_EQ(d->singleCard->Target, d->lineupEditBtn->GetTransform().Position());
  EXPECT_FALSE(BarracksManager::Instance().GetLineupUnitData(id));
  engine::Ref<engine::Transform> star = d->singleCard->star_dialog;
  Receive(*d);
  ASSERT_TRUE(te.StepUntil([&] { return !star; }, 240));
  // The star has landed: the button bounces, the red dot waits 0.15 s of real time.
  engine::Time::SetScale(0.f);
  EXPECT_FALSE(Active(d->lineUpRedPoint));
  te.StepSeconds(0.1f);
  EXPECT_FALSE(Active(d->lineUpRedPoint));
  // Together with the step before, this makes 0.17 s, just past the 0.15 s wait.
  te.StepSeconds(0.07f);
  EXPECT_TRUE(Active(d->lineUpRedPoint));
  EXPECT_EQ(TextOf(d->notViewText), "1");
  EXPECT_EQ(CountOf("LineUpUnit"), 0u);
}

TEST_F(CardDrawTest, TheLineupButtonBouncesWhenAStarLandsOnIt) {
  engine::Ref<UIMainDialog> d = OpenLobby(true);
  d->OnClickDrawCards();
  engine::Ref<engine::Transform> star = d->singleCard->star_dialog;
  Receive(*d);
  ASSERT_TRUE(te.StepUntil([&] { return !star; }, 240));
  engine::Transform& button = d->lineupEditBtn->GetTransform();
  float largest = 1.f;
  // 18 steps at 1/60 s cover 0.3 s. The largest scale is tracked because the peak may fall in any
  // of them, and the bounce must be over by the last.
  for (int frame = 0; frame < 18; ++frame) {
    te.Step();
    largest = std::max(largest, button.LocalScale().x);
  }
  EXPECT_GT(largest, 1.05f);
  EXPECT_EQ(button.LocalScale(), Vector3::One()) << "the punch ends on the start scale";
}

TEST_F(CardDrawTest, TwoQuickDrawsWithOneFreeCellSendTheSecondStarToTheLineupButton) {
  engine::Ref<UIMainDialog> d = OpenLobby();
  d->OnClickDrawCards();
  const int first = d->singleCard->UniqueId;
  Receive(*d);
  // The draw button comes back while the first star is still in the air, so the second draw
  // overlaps its flight.
  ASSERT_TRUE(te.StepUntil([&] { return d->drawCardsBtn->Interactable(); }, 60));
  d->drawCardsBtn->onClick().Invoke();
  ASSERT_TRUE(d->singleCard);
  EXPECT_NE(d->singleCard->UniqueId, first);
  // The first draw has already reserved (2,-1), although its unit is not shown yet; this is what
  // keeps two stars off one cell.
  EXPECT_FALSE(d->singleCard->IsEmpty);
  // Two draws at 20 each, taken from the 100 the lobby starts with.
  EXPECT_EQ(Gold(), 60);
  ASSERT_TRUE(te.StepUntil([&] { return CountOf("LineUpUnit") > 0; }, 240)) << "the first star lands on its own";
  EXPECT_EQ(Last(), "LineUpUnit " + std::to_string(first) + " [owned 11 lined 11]");
}

// ---- Which kind a draw gives.

struct KindCase {
  std::string name;
  std::string earlyRows;  // "ID,ExpectSoldierType" lines
  // The draw uses the row whose ID is this count plus one: 0 reads row 1 and 1 reads row 2.
  int drawsBefore;
  std::vector<int> kinds;  // the kinds it may give
};

void PrintTo(const KindCase& c, std::ostream* os) {
  *os << c.name;
}

// Inherits the lobby set-up and helpers of CardDrawTest and adds GetParam for the table cases.
class DrawnKindTest : public CardDrawTest, public ::testing::WithParamInterface<KindCase> {};

// The starting army weighs kind 1 as 1 unit, kind 2 (level 2) as 2 and kind 3 as 1.
TEST_P(DrawnKindTest, EarlyDrawsGiveTheLeastOwnedWantedKindAtLevelOne) {
  const KindCase& c = GetParam();
  // Supplied before the lobby opens, so the table is in place by the time of the draw.
  assets.AddText("ConfEarlyStageDrawCard", "ID,ExpectSoldierType\n" + c.earlyRows);
  engine::Ref<UIMainDialog> d = OpenLobby();
  UserInfo().SetdrawCardTime(c.drawsBefore);
  d->OnClickDrawCards();
  ASSERT_TRUE(d->singleCard);
  EXPECT_EQ(DrawCount(), c.drawsBefore + 1);
  // Tests membership, not equality, because a tie or a fallback may give one of several kinds.
  EXPECT_NE(std::find(c.kinds.begin(), c.kinds.end(), d->singleCard->UnitID), c.kinds.end())
      << "gave kind " << d->singleCard->UnitID;
  EXPECT_EQ(d->singleCard->Level, 1);
  // Malformed rows such as "1,0;x" must fall back quietly, without an error in the log.
  EXPECT_EQ(Errors(), 0) << lobbytest::Problems(te.Logs());
}

// With owned weights 1, 2 and 1 for kinds 1, 2 and 3, row "1;2" gives 1 and row "2;3" gives 3,
// while "1;3" ties and may give either. After five draws the sixth row is absent, so the choice
// stays open among the three soldier kinds, as it does when a row names no usable soldier.
INSTANTIATE_TEST_SUITE_P(Kinds, DrawnKindTest,
                         ::testing::Values(KindCase{"FirstDrawTakesTheLeastOwned", "1,1;2\n2,2;3\n", 0, {1}},
                                           KindCase{"SecondDrawUsesItsOwnRow", "1,1;2\n2,2;3\n", 1, {3}},
                                           KindCase{"ATieGivesEither", "1,1;3\n", 0, {1, 3}},
                                           KindCase{"BeyondTheRowsAnySoldier", "1,1;2\n", 5, {1, 2, 3}},
                                           KindCase{"ARowWithoutKindsKeepsTheUniformKind", "1,0;x\n", 0, {1, 2, 3}},
                                           KindCase{"ARowWithoutASoldierKeepsTheUniformKind", "1,8;9\n", 0, {1, 2, 3}},
                                           KindCase{"AnEmptyRowKeepsTheUniformKind", "1,\n", 0, {1, 2, 3}}),
                         [](const auto& p) { return p.param.name; });

TEST_F(CardDrawTest, EveryDrawnUnitIsOfLevelOne) {
  // A table with just its header leaves no early row to apply, so the draws take the ordinary
  // path.
  assets.AddText("ConfEarlyStageDrawCard", "ID,ExpectSoldierType\n");
  engine::Ref<UIMainDialog> d = OpenLobby(true);
  // Ten draws at 20 use up exactly 200, which the final gold check confirms.
  User().SetGoodsCount(101, 200);
  for (int i = 0; i < 10; ++i) {
    // Calls the handler directly and receives no card in between, so the draws do not wait for
    // animations.
    d->OnClickDrawCards();
    EXPECT_EQ(d->singleCard->Level, 1);
  }
  EXPECT_EQ(UIMainDialog::DrawLevel("101"), 1);
  EXPECT_EQ(UIMainDialog::DrawLevel(""), 2) << "no threshold: one past the list";
  EXPECT_EQ(Gold(), 0);
}

// ---- Missing templates.

class MissingDrawTemplateTest : public CardDrawTest, public ::testing::WithParamInterface<std::string> {
 protected:
  // Withholds the one template named by the parameter and leaves the others available.
  bool Ships(const std::string& address) const override { return address != GetParam(); }
};

TEST_P(MissingDrawTemplateTest, IsLoggedAndTheDrawnUnitStillReachesItsCell) {
  engine::Ref<UIMainDialog> d = OpenLobby();
  d->OnClickDrawCards();
  // Read from the barracks, not from the card, because the card is absent when its own template is
  // the missing one.
  const int id = BarracksManager::Instance().CurrentBarracksSoldierId();
  EXPECT_TRUE(te.Logs().ContainsSubstring(engine::LogLevel::Error, "\"" + GetParam() + "\""));
  // Without a card there is nothing to receive; without the star the card still has to be pressed.
  // Both paths must end in the same LineUpUnit message.
  if (d->singleCard) Receive(*d);
  ASSERT_TRUE(te.StepUntil([&] { return CountOf("LineUpUnit") > 0; }, 240));
  // Searches the whole list because the message need not be the last one published.
  EXPECT_NE(std::find(published.begin(), published.end(), "LineUpUnit " + std::to_string(id) + " [owned 11 lined 11]"),
            published.end());
  EXPECT_EQ(CountOf("LineUpUnit"), 1u);
  // Dragging must be allowed again exactly once, whichever template is missing.
  EXPECT_EQ(CountOf("LobbyDisableDray true"), 1u);
  EXPECT_EQ(Buttons(*d), (std::vector<bool>{true, true, true, true}));
  EXPECT_FALSE(Active(d->backPnel));
}

// The address itself serves as the test suffix, so it may hold just letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Templates, MissingDrawTemplateTest, ::testing::Values("BattleDrawCardItem", "Ball_trail1"),
                         [](const auto& p) { return p.param; });

}  // namespace
}  // namespace lobbytest
