// The lineup editor on its shipped template: what the strip and the codex list, the tabs (same
// objects, drags switched, grid per tab), taps on cards with and without a free cell, the upgrade
// arrows, the combat ability counter and its fade, the back button, and a closed editor that
// leaves nothing running.
#include "game/barracks/UILineupEditDialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/l10n/Localize.h"
#include "engine/log/FloatText.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GridLayoutGroup.h"
#include "game/barracks/UIUnitAttributeView.h"
#include "game/config/ConfUnitGrowth.h"
#include "game/shell/events/PlayerTotalCombatAbility.h"
#include "tests/game/barracks/LineupEditFixture.h"

namespace lineuptest {
namespace {

using Com::Qarn::Dialogs::Dialog;
using EasyBattleSystem::detail::Publish;
using engine::Vector2Int;

// Adds the message recording and the card ids that the suites below share; the parameterised
// suites derive from it, so they get both as well.
class LineupEditorTest : public LineupEditFixture {
 protected:
  // Records DisableDrayEvent and UIEventLobbyBack into `published`.
  void RecordEditorMessages() {
    // Both message types are turned into text and kept in one list, so a test can compare the
    // messages and their order in a single check.
    Record<DisableDrayEvent>([](const DisableDrayEvent& e) { return std::string("DisableDray ") + Flag(e.allowDrag); });
    Record<UIEventLobbyBack>([](const UIEventLobbyBack&) { return std::string("LobbyBack"); });
  }
  // Two equal lists mean the same card objects in the same order. A card that was destroyed and
  // made again would have the same name and level but another id.
  static Strings Ids(const std::vector<engine::Ref<UIUnitCard>>& cards) {
    Strings ids;
    for (const auto& c : cards) ids.push_back(std::to_string(c.Id()));
    return ids;
  }
};

// ---- Opening.

TEST_F(LineupEditorTest, OpeningShowsACardPerOwnedUnitNotLinedUpButNeverTheCastle) {
  // The order matters here: the scene comes first, and recording starts before Open, because the
  // "DisableDray true" expected below is published while the editor opens.
  Scene();
  RecordEditorMessages();
  NamedCard("A", 1, 1);
  // The castle has an ordinary card like the two others, so its absence from the strip comes from
  // its kind, 1016, and not from a missing card.
  NamedCard("Castle", 1016, 1);
  NamedCard("B", 2, 3);
  // This unit stands on a cell, so it must not appear in the strip, but it supplies the 12 of the
  // starting total.
  LineUp(3, 1, {0, -1}, "U");
  const UILineupEditDialog& d = Open();

  EXPECT_EQ(Strip(), (Strings{"A 1", "B 3"}));
  EXPECT_EQ(CardOf("A").unitName, "Swordsman") << "the name comes from the growth table";
  EXPECT_EQ(CardOf("B").leveText->text, "3");
  ASSERT_EQ(d.unitCardInfos.size(), 2u);
  // The arguments are the card's own id, the kind 2, the level 3 and the name from the growth
  // table, not the test's name "B".
  EXPECT_EQ(d.unitCardInfos[1], CardInfo(CardOf("B").uniqueId, 2, 3, std::string("Archer")));
  for (const auto& card : d.unitCards) EXPECT_EQ(card->GetTransform().Parent(), d.unitCardItemParent);
  EXPECT_EQ(TakePublished(), (Strings{"DisableDray true"}));
  EXPECT_EQ(DragManager::drayScope, d.dragScope) << "the strip is the drag manager's";
  EXPECT_EQ(d.friendCAText->text, "12") << "the lineup's total: one level-1 guardian";
  EXPECT_EQ(d.lastACValue, 12);
  EXPECT_TRUE(d.panelIsOpen);
  EXPECT_EQ(d.showCardPanelTran->AnchoredPosition().x, d.panelStartPoint.x - 1450.f) << "slid in within 0.1 s";
  EXPECT_EQ(TakeProblems(), "");
}

TEST_F(LineupEditorTest, AnEditorWithoutPlayerLevelManagerCountsFromZeroAndSaysSo) {
  Scene();
  // The controller is taken away before opening, because the editor reads the starting total while
  // it opens.
  GameClient::Level()->LevelModule()->SetPlayerCtrl({});
  const UILineupEditDialog& d = Open();
  EXPECT_EQ(d.friendCAText->text, "0");
  // The whole collected text is compared, so a second message of any kind would fail the test too.
  EXPECT_EQ(TakeProblems(), "UILineupEditDialog: no player level manager; the combat ability counter starts at 0\n");
}

// A plain TEST with its own engine: the templates are instantiated without the fixture's scene or
// player, so only the assets themselves are checked.
TEST(LineupEditorTemplates, EachShippedDialogCarriesACanvasAScalerAndItsDialog) {
  engine::test::TestEngine te(leveltest::ShippedAssets());
  // Asserted, not expected, because nothing below can be instantiated when the bundles do not
  // load.
  ASSERT_TRUE(te.Assets().Initialize(std::filesystem::path(HEX_SOURCE_DIR) / "data" / "bundles"));
  // T appears in no parameter and so cannot be deduced, which is why the calls below name
  // operator() with its type. A failed ASSERT inside returns from the lambda only, so the second
  // template is still checked after the first fails.
  const auto check = [&te]<class T>(const char* address) {
    const engine::Ref<engine::SceneObject> root = te.Instantiate(address);
    ASSERT_TRUE(root) << address;
    EXPECT_TRUE(root->GetComponent<engine::ui::Canvas>()) << address;
    EXPECT_TRUE(root->GetComponent<engine::ui::CanvasScaler>()) << address;
    EXPECT_TRUE(root->GetComponent<T>()) << address << " carries its own dialog class";
  };
  check.operator()<UILineupEditDialog>("UILineupEditDialog");
  check.operator()<Tolvex::UITips>("UITips");
  std::string problems;
  // Everything above Info level is joined into one text, so a failure prints the messages
  // themselves and not just their number.
  for (const engine::LogEntry& e : te.Logs().Entries())
    if (e.level != engine::LogLevel::Info) problems += e.text + "\n";
  EXPECT_EQ(problems, "") << "every field of the templates binds";
}

// ---- The tabs.

TEST_F(LineupEditorTest, TheCodexListsEveryKindOnceAtLevelOneWithoutTheCastleKinds) {
  Scene();
  // One owned card of kind 2 at level 3. The codex must still list the archer at level 1, and the
  // card decides only which entry is not grey.
  NamedCard("B", 2, 3);
  UILineupEditDialog& d = Open();
  TapButton(d.codexBtn);
  ASSERT_EQ(d.btnType, BtnType::CodexBtn);

  Strings entries;
  // The position in the list counts as well: the indices 0 and 1 used further down stand for the
  // swordsman and the archer.
  for (const auto& entry : d.uiUnitInfoIViews)
    entries.push_back(std::to_string(entry->baseId) + " " + entry->unitLvText->text + " " + entry->unitName);
  EXPECT_EQ(entries, (Strings{"101 Lv.1 Swordsman", "201 Lv.1 Archer", "301 Lv.1 Guardian", "401 Lv.1 Assassin",
                              "601 Lv.1 Mage", "801 Lv.1 Harald", "901 Lv.1 War Tent"}));
  ASSERT_EQ(d.unitInfos.size(), 7u);
  EXPECT_EQ(d.unitInfos[1], CardInfo(2, 201, 1, std::string("Archer"))) << "id = the kind, BaseID = the key";
  // An empty material means the image is drawn normally, and a set one is the grey look. Only kind
  // 2 is owned, so index 1 has none and index 0 has one.
  EXPECT_EQ(d.uiUnitInfoIViews[1]->unitImg->material, engine::Ref<engine::Material>()) << "an archer is owned";
  EXPECT_TRUE(d.uiUnitInfoIViews[0]->unitImg->material) << "no swordsman is owned: grey";
}

TEST_F(LineupEditorTest, SwitchingTabsKeepsTheSameWidgetsAndSwitchesDragsLooksAndGrid) {
  Scene();
  RecordEditorMessages();
  NamedCard("A", 1, 1);
  NamedCard("B", 2, 3);
  UILineupEditDialog& d = Open();
  // The reference is held across all the switches, so the texts below show one and the same layout
  // group being changed.
  const engine::ui::GridLayoutGroup& grid = *d.unitCardItemParent->GetComponent<engine::ui::GridLayoutGroup>();
  const Strings cards = Ids(d.unitCards);
  // Reads the live widgets at each call and puts the look of both tabs into one text, with a "y"
  // for each active widget and an "n" for each hidden one. Comparing it whole catches a switch
  // that changes the cards but forgets the grid or a button look.
  const auto state = [&] {
    std::string cardsShown, entriesShown;
    for (const auto& c : d.unitCards) cardsShown += c->GetSceneObject().ActiveSelf() ? "y" : "n";
    for (const auto& e : d.uiUnitInfoIViews) entriesShown += e->GetSceneObject().ActiveSelf() ? "y" : "n";
    return "cards " + cardsShown + " entries " + entriesShown + " camp look " +
           Flag(d.campBtnClickShow->ActiveSelf()) + " codex look " + Flag(d.codexBtnClickShow->ActiveSelf()) +
           " grid " + std::to_string(grid.padding.left) + " " + engine::FloatText(grid.cellSize.x) + "x" +
           engine::FloatText(grid.cellSize.y) + " " + engine::FloatText(grid.spacing.x) + "," +
           engine::FloatText(grid.spacing.y);
  };
  // Nothing stands between "entries" and "camp" because the codex entries do not exist until the
  // codex tab is first shown.
  EXPECT_EQ(state(), "cards yy entries  camp look true codex look false grid 40 170x174 35,30");
  // Drops the message published while opening, so that the last check sees only what the tab taps
  // send.
  TakePublished();

  TapButton(d.codexBtn);
  EXPECT_EQ(state(), "cards nn entries yyyyyyy camp look false codex look true grid 20 200x260 10,30");
  std::vector<engine::InstanceId> entryIds;
  for (const auto& e : d.uiUnitInfoIViews) entryIds.push_back(e.Id());

  // Four taps follow the opening, but the list at the end holds three messages: this one must
  // publish nothing and leave the shown tab alone.
  TapButton(d.codexBtn);  // the tab already shown: nothing
  TapButton(d.campBtn);
  EXPECT_EQ(state(), "cards yy entries nnnnnnn camp look true codex look false grid 40 170x174 35,30");
  EXPECT_EQ(Ids(d.unitCards), cards) << "the same card objects, none twice";
  EXPECT_EQ(Strip(), (Strings{"A 1", "B 3"}));

  // The second visit to the codex must show the entries of the first again, which the ids prove
  // where names could not.
  TapButton(d.codexBtn);
  std::vector<engine::InstanceId> again;
  for (const auto& e : d.uiUnitInfoIViews) again.push_back(e.Id());
  EXPECT_EQ(again, entryIds) << "codex entries are made once";
  EXPECT_EQ(TakePublished(), (Strings{"DisableDray false", "DisableDray true", "DisableDray false"}));
  EXPECT_EQ(TakeProblems(), "");
}

TEST_F(LineupEditorTest, ACodexEntryOpensTheAttributePanelWhoseBackSlidesItAway) {
  Scene();
  UILineupEditDialog& d = Open();
  TapButton(d.codexBtn);
  // The panel's start position is the measure for both directions: 1450 to the left of it when
  // open, exactly on it after going back.
  const float rest = d.attributePanelStartPoint.x;
  te.Input().Tap(ScreenOf(*d.uiUnitInfoIViews[2]));
  te.Step(4);
  const auto& panel = *d.unitAttributePanelTran->GetComponent<UIUnitAttributeView>();
  // Index 2 is the third entry, the guardian, whose key is 301. The panel is opened by the key and
  // not by the kind, 3.
  EXPECT_EQ(panel.currentUseId, 301);
  EXPECT_FALSE(d.topBtnPanelTran->GetSceneObject().ActiveSelf());
  EXPECT_EQ(d.unitAttributePanelTran->AnchoredPosition().x, rest - 1450.f);

  TapButton(panel.backBtn);
  EXPECT_TRUE(d.topBtnPanelTran->GetSceneObject().ActiveSelf());
  EXPECT_EQ(d.unitAttributePanelTran->AnchoredPosition().x, rest);
}

// ---- Taps on cards.

struct TapCase {
  // The empty defaults let a case name only the fields that matter to it and leave the others out
  // of its initialiser.
  std::string name = {};
  // Cells taken before the tap (the island's only cell without forest left free is (2,-2)).
  std::vector<Vector2Int> taken = {};
  // One text per lined-up unit, in order: its name, its level and its cell, as in "A 2 (2,-2) at
  // (2,-2)".
  Strings board = {};
  Strings strip = {};
  Strings arrows = {};
  bool toast = false;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct. Without it a failure would print the parameter's raw bytes.
void PrintTo(const TapCase& c, std::ostream* os) {
  *os << c.name;
}

class CardTapTest : public LineupEditorTest, public ::testing::WithParamInterface<TapCase> {};

// One body serves both outcomes. With a free cell the card leaves the strip for the board and the
// total rises; without one the toast shows, and board, strip, arrows and total stay as they were.
TEST_P(CardTapTest, ATapLinesTheCardsUnitUpOnTheFirstFreeCellOrShowsTheToast) {
  const TapCase& c = GetParam();
  Scene();
  int n = 0;
  // The counter is raised before use, so the units are called U1, U2 and so on in the order of the
  // taken cells.
  for (const Vector2Int cell : c.taken) LineUp(3, 1, cell, "U" + std::to_string(++n));
  NamedCard("A", 1, 2);
  // The second equal card gives both cards an arrow. Once A is lined up, A2 keeps its arrow
  // because it can now merge with the unit on the board.
  NamedCard("A2", 1, 2);
  UILineupEditDialog& d = Open();
  ASSERT_EQ(Arrows(), (Strings{"A", "A2"}));
  // Taken after opening and not written as a number, because the two cases start with different
  // lineups and so with different totals.
  const int before = d.lastACValue;

  te.Input().Tap(CardPoint("A"));
  te.Step(2);  // clicked with the release in the second frame
  EXPECT_EQ(DialogUtil::IsDialogShowing<Tolvex::UITips>(), c.toast);
  if (c.toast) {
    // The cast also checks that the toast is the topmost dialog; the assert keeps the lines below
    // from using an empty reference.
    const engine::Ref<Tolvex::UITips> tip = DialogUtil::GetTopMostDialog().As<Tolvex::UITips>();
    ASSERT_TRUE(tip);
    // The key is followed through three stages: the dialog's context, the term of the text's
    // Localize component, and the translated text on screen.
    EXPECT_EQ(tip->dialogContext->tipContext, "UITips/GridNotEnough");
    EXPECT_EQ(tip->tipText->GetComponent<engine::l10n::Localize>()->Term(), "UITips/GridNotEnough");
    EXPECT_EQ(tip->tipText->text, "No free cell on the island");
    EXPECT_TRUE(d.GetSceneObject().ActiveSelf()) << "the editor stays visible under the toast";
  }
  // The rest value takes the new total only when the one-second count has ended, so ten more
  // frames of 0.1 s must pass before it is compared.
  te.Step(10);
  EXPECT_EQ(Board(), c.board);
  EXPECT_EQ(Strip(), c.strip);
  EXPECT_EQ(Arrows(), c.arrows);
  if (c.toast) {
    EXPECT_EQ(d.lastACValue, before);
  } else {
    EXPECT_EQ(d.lastACValue, before + 20) << "a level-2 swordsman joined the total";
    EXPECT_EQ(d.friendCAText->text, std::to_string(before + 20));
  }
  EXPECT_EQ(TakeProblems(), "");
}

// The cases differ in one cell: with (2,-2) free the tapped A lands there, with it taken nothing
// moves. The lambda at the end makes the case name part of the test name, so names must be unique
// and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Taps, CardTapTest,
    ::testing::Values(
        TapCase{.name = "FreeCell",
                .taken = {{0, -1}, {1, -1}, {2, -1}, {0, -2}},
                .board = {"U1 1 (0,-1) at (0,-1)", "U2 1 (1,-1) at (1,-1)", "U3 1 (2,-1) at (2,-1)",
                          "U4 1 (0,-2) at (0,-2)", "A 2 (2,-2) at (2,-2)"},
                .strip = {"A2 2"},
                .arrows = {"A2"}},
        TapCase{.name = "NoFreeCell",
                .taken = {{0, -1}, {1, -1}, {2, -1}, {0, -2}, {2, -2}},
                .board = {"U1 1 (0,-1) at (0,-1)", "U2 1 (1,-1) at (1,-1)", "U3 1 (2,-1) at (2,-1)",
                          "U4 1 (0,-2) at (0,-2)", "U5 1 (2,-2) at (2,-2)"},
                .strip = {"A 2", "A2 2"},
                .arrows = {"A", "A2"},
                .toast = true}),
    [](const auto& p) { return p.param.name; });

// ---- Upgrade arrows.

struct ArrowCase {
  std::string name = {};
  // (name, kind, level) of the cards, and (kind, level) of lined-up units.
  std::vector<std::tuple<std::string, int, int>> cards = {};
  // At most two entries, because the test has two cells to place them on.
  std::vector<std::pair<int, int>> lineup = {};
  Strings arrows = {};
};
void PrintTo(const ArrowCase& c, std::ostream* os) {
  *os << c.name;
}

class CardArrowTest : public LineupEditorTest, public ::testing::WithParamInterface<ArrowCase> {};

TEST_P(CardArrowTest, ArrowsBobOnCardsThatCouldMerge) {
  const ArrowCase& c = GetParam();
  Scene();
  // Indexed by the position in the lineup, so a case with a third unit needs a third cell here.
  const Vector2Int cells[] = {{0, -1}, {1, -1}};
  for (std::size_t i = 0; i < c.lineup.size(); ++i) LineUp(c.lineup[i].first, c.lineup[i].second, cells[i]);
  for (const auto& [name, kind, lv] : c.cards) NamedCard(name, kind, lv);
  Open();
  EXPECT_EQ(Arrows(), c.arrows);
  // Cases that expect no arrow skip this loop; for them the comparison above is the whole test.
  for (const std::string& name : c.arrows) {
    const UIUnitCard& card = CardOf(name);
    EXPECT_FALSE(card.effectIsClose()) << name;
    // Copied before the step, since the tween moves the arrow itself; the next line of the test
    // then shows that it is running and not merely visible.
    const float y = card.upgradesArrowImgTran->AnchoredPosition().y;
    te.Step();
    EXPECT_NE(card.upgradesArrowImgTran->AnchoredPosition().y, y) << name << "'s arrow bobs";
  }
}

// Each case without an arrow breaks one condition: the kinds differ, the levels differ, or the
// level is five, where even an equal partner gives none. The partner may be another card or a unit
// on the board.
INSTANTIATE_TEST_SUITE_P(
    Arrows, CardArrowTest,
    ::testing::Values(ArrowCase{.name = "TwoEqualLevelTwoCards", .cards = {{"A", 1, 2}, {"B", 1, 2}}, .arrows = {"A", "B"}},
                      ArrowCase{.name = "TwoEqualLevelFiveCards", .cards = {{"A", 1, 5}, {"B", 1, 5}}, .arrows = {}},
                      ArrowCase{.name = "OtherKindsAtOneLevel", .cards = {{"A", 1, 2}, {"B", 2, 2}}, .arrows = {}},
                      ArrowCase{.name = "OneKindAtOtherLevels", .cards = {{"A", 1, 2}, {"B", 1, 3}}, .arrows = {}},
                      ArrowCase{.name = "ACardAndAnEqualLinedUpUnit",
                                .cards = {{"A", 1, 2}, {"B", 2, 2}},
                                .lineup = {{1, 2}},
                                .arrows = {"A"}},
                      ArrowCase{.name = "LevelFiveCardAndLevelFiveUnit",
                                .cards = {{"A", 1, 5}},
                                .lineup = {{1, 5}},
                                .arrows = {}}),
    [](const auto& p) { return p.param.name; });

// ---- The combat ability counter.

struct CounterCase {
  std::string name = {};
  // Set on the player before the editor opens, while the other end of the count arrives later as a
  // message.
  int from = 0;
  int to = 0;
  // A sign, a space and the size of the change. Only a real rise gets the plus: 100 to 100 reads
  // "- 0" in the fall colour.
  std::string change = {};
  engine::Color colour = {};
  // The total shown after each of the ten frames of 0.1 s that the count takes.
  Strings shown = {};
};
void PrintTo(const CounterCase& c, std::ostream* os) {
  *os << c.name;
}

class CombatCounterTest : public LineupEditorTest, public ::testing::WithParamInterface<CounterCase> {};

// A tween or delayed call started between frames gets the next frame's whole delta: the ten frames
// after a change hold the count's second, the thirteenth starts the fade, whose half second ends
// four frames later.
TEST_P(CombatCounterTest, TheTotalCountsInOneSecondAndTheChangeFadesAfterOnePointThree) {
  const CounterCase& c = GetParam();
  Scene();
  // Must come before Open, which takes this value as the rest value the count starts from.
  player->SetCombatAbility(c.from);
  UILineupEditDialog& d = Open();
  ASSERT_EQ(d.friendCAText->text, std::to_string(c.from));

  // The message is sent directly, without changing the lineup, so the case chooses the new total
  // freely.
  Publish(PlayerTotalCombatAbility(c.to));
  EXPECT_EQ(d.addACText->text, c.change);
  EXPECT_EQ(d.addACText->color, c.colour);
  EXPECT_TRUE(d.IsScheduled(UILineupEditDialog::FadeCallName));
  Strings shown = {};
  for (int frame = 1; frame <= 10; ++frame) {
    // Checked before each step, the tenth included: the rest value stays at the old total for the
    // whole count and changes only as the tenth frame ends it.
    EXPECT_EQ(d.lastACValue, c.from) << "frame " << frame << ": still the rest value";
    te.Step();
    shown.push_back(d.friendCAText->text);
  }
  EXPECT_EQ(shown, c.shown);
  EXPECT_EQ(d.lastACValue, c.to);
  EXPECT_FALSE(d.changeValue) << "the count ended";

  std::vector<float> alpha = {};
  // Entry k of the list belongs to frame 11 + k. The fade starts in frame 13, which is entry 2,
  // and its five frames of 0.1 s end in frame 17, entry 6. Frame 18 shows that the text then stays
  // hidden.
  for (int frame = 11; frame <= 18; ++frame) {
    te.Step();
    alpha.push_back(d.addACText->color.a);
  }
  EXPECT_EQ(alpha[0], 1.f) << "1.1 s";
  EXPECT_EQ(alpha[1], 1.f) << "1.2 s";
  EXPECT_LT(alpha[2], 1.f) << "1.3 s: fading";
  EXPECT_GT(alpha[5], 0.f) << "1.6 s";
  EXPECT_EQ(alpha[6], 0.f) << "1.7 s: the fade's 0.5 s are used up";
  // Sorted when read backwards means that the alpha never rises on the way. Equal neighbours are
  // allowed, such as the two 1s before the fade and the two 0s after it.
  EXPECT_TRUE(std::is_sorted(alpha.rbegin(), alpha.rend()));
  EXPECT_FALSE(d.tweenerCore);
  engine::Color kept = c.colour;
  kept.a = 0.f;
  EXPECT_EQ(d.addACText->color, kept) << "only the alpha fades";
}

// The numbers follow a quadratic ease-out with the fraction cut off. The rise has covered 19%
// after one frame, 100 + 30 * 0.19 = 105.7, shown as 105, and 75% after five, 122.5, shown as 122.
// The fall cuts downwards as well, 110.8 to 110, so it shows its end value from the eighth frame
// although the count runs for ten.
INSTANTIATE_TEST_SUITE_P(
    Counter, CombatCounterTest,
    ::testing::Values(CounterCase{.name = "Rise",
                                  .from = 100,
                                  .to = 130,
                                  .change = "+ 30",
                                  .colour = UILineupEditDialog::RiseColor,
                                  .shown = {"105", "110", "115", "119", "122", "125", "127", "128", "129", "130"}},
                      CounterCase{.name = "Fall",
                                  .from = 130,
                                  .to = 110,
                                  .change = "- 20",
                                  .colour = UILineupEditDialog::FallColor,
                                  .shown = {"126", "122", "119", "117", "115", "113", "111", "110", "110", "110"}},
                      CounterCase{.name = "NoChange",
                                  .from = 100,
                                  .to = 100,
                                  .change = "- 0",
                                  .colour = UILineupEditDialog::FallColor,
                                  .shown = {"100", "100", "100", "100", "100", "100", "100", "100", "100", "100"}}),
    [](const auto& p) { return p.param.name; });

// A TEST_F on the parameterised fixture runs once and has no parameter, so GetParam must not be
// called here.
TEST_F(CombatCounterTest, AChangeDuringTheCountIsMeasuredFromTheRestValueAndTheFirstFadeCallStaysPending) {
  Scene();
  player->SetCombatAbility(100);
  UILineupEditDialog& d = Open();
  Publish(PlayerTotalCombatAbility(130));
  // Half of the first count: 100 + 30 * 0.75 = 122.5, shown as 122.
  te.Step(5);
  ASSERT_EQ(d.friendCAText->text, "122");

  Publish(PlayerTotalCombatAbility(150));
  EXPECT_EQ(d.addACText->text, "+ 50") << "from the rest value 100, not from 122";
  // The first frame of the new count covers 19% of the 50, which gives 109.5 and shows as 109. The
  // display jumps back from 122 on the way to the higher total.
  te.Step();
  EXPECT_EQ(d.friendCAText->text, "109") << "the new count starts again from 100";
  // Nine frames after the one above complete the ten of the second count, and make fifteen since
  // the first change.
  te.Step(9);
  EXPECT_EQ(d.lastACValue, 150);

  // The first change's fade call was not cancelled (no fade ran yet): it fades the text from
  // 1.3 s after the first change, and the second call starts the fade again 1.3 s after the
  // second: a brief flicker.
  EXPECT_LT(d.addACText->color.a, 1.f) << "1.5 s after the first change";
  te.Step(2);
  EXPECT_EQ(d.addACText->color.a, 0.f) << "1.7 s: faded out";
  // Frame 18 after the first change is frame 13 after the second, when the second fade call comes
  // due.
  te.Step();
  EXPECT_GT(d.addACText->color.a, 0.f) << "1.3 s after the second change the text shows for its own fade";
  // Frame 17 after the second change, the end of its fade.
  te.Step(4);
  EXPECT_EQ(d.addACText->color.a, 0.f);
}

// ---- Leaving.

TEST_F(LineupEditorTest, BackPublishesLobbyBackSlidesThePanelOutAndThenCloses) {
  Scene();
  RecordEditorMessages();
  NamedCard("A", 1, 1);
  UILineupEditDialog& d = Open();
  // Copied now, because the editor is destroyed during the steps below and d must not be read
  // afterwards.
  const float rest = d.panelStartPoint.x;
  // Empty until the editor closes. An empty optional equals no float, so the comparison below also
  // fails if the dialog never closed.
  std::optional<float> panelAtClose;
  // The position has to be read inside the handler, since the editor no longer exists when the
  // step returns. The cast passes over other dialogs that report their closing here.
  Dialog<>::onDialogClosed.Add(engine::Delegate<void(Dialog<>&)>::FromCallable([&panelAtClose](Dialog<>& closing) {
    if (auto* editor = dynamic_cast<UILineupEditDialog*>(&closing))
      panelAtClose = editor->showCardPanelTran->AnchoredPosition().x;
  }));
  TakePublished();
  te.Input().Tap(ScreenOf(*d.backBtn));
  te.Step(2);  // the click arrives with the release in the second frame; the slide takes that frame
  EXPECT_EQ(TakePublished(), (Strings{"LobbyBack"}));
  EXPECT_EQ(panelAtClose, rest) << "closed once slid out";
  EXPECT_FALSE(dialog) << "and destroyed";
  EXPECT_TRUE(DialogUtil::dialogQueue.empty());
  EXPECT_EQ(TakeProblems(), "");
}

struct CloseCase {
  std::string name = {};
  // Frames between the change of the total and the closing.
  int framesBeforeClose = 0;
  // The states expected at the moment of closing. They are asserted first, so a changed timing
  // fails the test instead of silently checking another phase.
  bool counting = false;
  bool fading = false;
};
void PrintTo(const CloseCase& c, std::ostream* os) {
  *os << c.name;
}

class EditorCloseTest : public LineupEditorTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(EditorCloseTest, AClosedEditorLeavesNoTweenOrCallThatWouldRunIntoIt) {
  const CloseCase& c = GetParam();
  Scene();
  // Two equal cards below level five, so that A has a running arrow tween to check.
  NamedCard("A", 1, 2);
  NamedCard("B", 1, 2);
  player->SetCombatAbility(100);
  UILineupEditDialog& d = Open();
  Publish(PlayerTotalCombatAbility(130));
  te.Step(c.framesBeforeClose);
  ASSERT_EQ(d.changeValue.has_value(), c.counting);
  ASSERT_EQ(d.tweenerCore.has_value(), c.fading);
  // The call is pending until it starts the fade, so one of the two must hold in each of the
  // phases.
  ASSERT_TRUE(d.IsScheduled(UILineupEditDialog::FadeCallName) || c.fading);
  // The handles are copied before closing, so they can still be asked afterwards. A phase without
  // such a tween gets a default one, which is not active and passes the same check.
  const engine::tween::Tween counter = d.changeValue.value_or(engine::tween::Tween());
  const engine::tween::Tween fade = d.tweenerCore.value_or(engine::tween::Tween());
  // Fetched while the card still exists, because closing empties the card list.
  const engine::tween::Tween arrow = *CardOf("A").imageJumpEffect;

  // The object outlives this call until the frames below run, so the checks straight after it may
  // still read d.
  d.Close();
  EXPECT_FALSE(counter.IsActive());
  EXPECT_FALSE(fade.IsActive());
  EXPECT_FALSE(arrow.IsActive()) << "the cards' arrows end with them";
  EXPECT_FALSE(d.IsScheduled(UILineupEditDialog::FadeCallName));
  EXPECT_TRUE(d.unitCards.empty());
  // Three seconds, longer than the 1.3 s delay and the 0.5 s fade together, so a call or tween
  // left behind would have run by now and could show up among the problems.
  te.Step(30);
  EXPECT_FALSE(dialog);
  EXPECT_EQ(TakeProblems(), "");
}

// Frame 5 lies inside the ten frames of the count, frame 11 between its end and the start of the
// fade in frame 13, and frame 14 inside the fade, which ends in frame 17.
INSTANTIATE_TEST_SUITE_P(Close, EditorCloseTest,
                         ::testing::Values(CloseCase{.name = "MidCount", .framesBeforeClose = 5, .counting = true},
                                           CloseCase{.name = "FadePending", .framesBeforeClose = 11},
                                           CloseCase{.name = "MidFade", .framesBeforeClose = 14, .fading = true}),
                         [](const auto& p) { return p.param.name; });

}  // namespace
}  // namespace lineuptest
