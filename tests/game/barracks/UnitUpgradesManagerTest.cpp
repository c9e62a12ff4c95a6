// Merges on a small island: the barracks calls of board, card-onto-board and card-onto-card merges
// in their order with the analytics texts and sounds, the target kept on its cell with its id,
// the refusals that change nothing, and the merge effect's lifetime.
#include "game/barracks/UnitUpgradesManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/time/Time.h"
#include "game/barracks/UIUnitCard.h"
#include "tests/game/IslandPointerFixture.h"

namespace islandtest {
namespace {

using engine::Vector2Int;
using Strings = std::vector<std::string>;

// Joins barracks messages, arrow refreshes and analytics events into one list, so that a test can
// check their order across the sources. A test lines up its units and makes its cards first, then
// calls StartRecording, then merges.
class UpgradeFixture : public IslandPointerFixture {
 public:
  void SetUp() override {
    IslandPointerFixture::SetUp();
    // Two rows of three player cells, room for the two pairs that the last test merges.
    Island({PlayerCell(0, -1), PlayerCell(1, -1), PlayerCell(2, -1), PlayerCell(0, -2), PlayerCell(1, -2),
            PlayerCell(2, -2)});
  }

  // From now on: the barracks messages, the arrow refresh and the analytics events in one list.
  void StartRecording() {
    // Name gives the name a test set for the id, or "#" and the id itself for an unnamed unit such
    // as a freshly merged one.
    Record<BarracksEventAddNewUnit>([this](const BarracksEventAddNewUnit& e) {
      return "AddNewUnit " + Name(e.UnitUniqueID) + " " + std::to_string(e.BaseID) + " " + std::to_string(e.Lv);
    });
    Record<BarracksEventRemoveUnit>([this](const auto& e) { return "RemoveUnit " + Name(e.UnitUniqueID); });
    Record<BarracksEventLineUpUnit>([this](const auto& e) { return "LineUpUnit " + Name(e.UnitUniqueID); });
    Record<BarracksEventLineDownUnit>([this](const auto& e) { return "LineDownUnit " + Name(e.UnitUniqueID); });
    Record<RefreshArrowJumpEvent>([](const auto&) { return std::string("RefreshArrowJump"); });
    Qarn::Framework::FireBaseBundles::Basic::AnalyticsUtil::SetEventSender(
        [this](const std::string& name, const std::string& params) {
          // The params are JSON text; its "ext" member follows the event's name, and a missing one
          // leaves that part empty instead of throwing.
          published.push_back(name + " " + engine::json::Parse(params).value("ext", std::string()));
        });
    // The result is dropped on purpose: it clears the sounds of the set-up, so the next call
    // returns those of the merge.
    TakeSounds();
    // Taken after the set-up, so it holds the army as the merge finds it.
    armyAtStart = Army();
  }
  // The owned units, the stored lineup and the board.
  Strings Army() const {
    // Three records of one army in a single list, so a merge that changed just one of them, say
    // the stored lineup but not the board, would still show.
    Strings out;
    for (const auto& [id, unit] : BarracksManager::Instance().UnitsDic())
      out.push_back("owned " + Name(id) + " " + std::to_string(unit->BaseID) + " " + std::to_string(unit->Lv));
    for (std::string& line : StoredLineup()) out.push_back("lined " + line);
    for (std::string& line : Board()) out.push_back("board " + line);
    return out;
  }
  Strings armyAtStart;

  // A card of the strip for an owned unit.
  UIUnitCard& CardOf(int id, int kind, int lv) {
    // A bare card with its three fields filled by hand. Nothing here checks them against the
    // barracks, so the caller must repeat the owned unit's kind and level.
    UIUnitCard& card = engine::SceneObject::Create("Card", {}, true)->AddComponent<UIUnitCard>();
    card.uniqueId = id;
    card.baseId = kind;
    card.unitLv = lv;
    return card;
  }
  int Id(const UnitView& view) const { return view.Agent()->Data()->UniqueID(); }
  static bool Owned(int id) { return BarracksManager::Instance().GetBarracksUnitData(id) != nullptr; }
  // The reference turns false once its object is destroyed, so a test can keep a copy and watch
  // the effect end.
  engine::Ref<engine::SceneObject> Effect() { return UnitUpgradesManager::Instance().upgradeEffectObj; }
};

// Two level 2 units of kind 1 make one of level 3. The target leaves the lineup and returns at the
// new level with its id and cell, and the dragged unit is lined down and then removed.
TEST_F(UpgradeFixture, ABoardMergeRaisesTheTargetInPlaceAndRemovesTheDraggedUnit) {
  UnitView& a = LineUp(1, 2, {0, -1}, "A");
  UnitView& b = LineUp(1, 2, {1, -1}, "B");
  // The ids are read before the merge, because A is gone afterwards and its view can no longer be
  // asked.
  const int aId = Id(a);
  const int bId = Id(b);
  StartRecording();
  EXPECT_TRUE(UnitUpgradesManager::Instance().LineupUnitUpgrade(&a, &b));
  // The unitID in the text is kind * 100 plus the level before the merge: 1 * 100 + 2 = 102.
  EXPECT_EQ(TakePublished(), (Strings{"LineDownUnit A", "LineDownUnit B", "LineUpUnit B", "RemoveUnit A",
                                      "RefreshArrowJump", "UpGradeUnit type: Scene-Scene  level:1 unitID:102"}));
  EXPECT_EQ(TakeSounds(), Strings{"ShortMusic_ChessLevelUp2"});
  EXPECT_EQ(Board(), (Strings{"B 3 (1,-1) at (1,-1)"}));
  EXPECT_EQ(StoredLineup(), (Strings{"B 3 (1,-1)"}));
  EXPECT_FALSE(Owned(aId));
  EXPECT_EQ(BarracksManager::Instance().GetBarracksUnitData(bId)->Lv, 3);
  // A's cell is back on layer 1 while B's is on 1000, so taking B down and up again left its cell
  // occupied.
  EXPECT_EQ(WalkLayer({0, -1}), 1);
  EXPECT_EQ(WalkLayer({1, -1}), 1000);
  ASSERT_TRUE(Effect());
  EXPECT_EQ(Effect()->Name(), "HeroUpgradeEffect(Clone)");
  EXPECT_EQ(Effect()->GetTransform().Position(), StandPoint({1, -1}));
}

// Here the card's unit is the one used up: B rises from level 3 to 4 where it stands, and K leaves
// the barracks without ever having been on the board.
TEST_F(UpgradeFixture, ACardOntoAnEqualUnitRaisesTheUnitAndRemovesTheCardsUnit) {
  UnitView& b = LineUp(2, 3, {1, -1}, "B");
  const int card = Card(2, 3);
  names[card] = "K";
  StartRecording();
  EXPECT_TRUE(UnitUpgradesManager::Instance().CardWithModelUpgrades(&CardOf(card, 2, 3), &b));
  // The card's own line-down finds nothing lined up and says nothing; no arrow refresh.
  EXPECT_EQ(TakePublished(), (Strings{"LineDownUnit B", "LineUpUnit B", "RemoveUnit K",
                                      "UpGradeUnit type: card-Scene  level:1 unitID:203"}));
  EXPECT_EQ(TakeSounds(), Strings{"ShortMusic_ChessLevelUp2"});
  EXPECT_EQ(Board(), (Strings{"B 4 (1,-1) at (1,-1)"}));
  EXPECT_FALSE(Owned(card));
  EXPECT_TRUE(Effect());
}

// Neither card survives: both level 4 units are removed and a level 5 unit with a new id takes
// their place, in the barracks but not on the board.
TEST_F(UpgradeFixture, TwoEqualCardsBecomeANewUnitOfTheNextLevel) {
  const int first = Card(1, 4);
  const int second = Card(1, 4);
  names[first] = "K";
  names[second] = "L";
  StartRecording();
  const std::optional<CardInfo> merged =
      UnitUpgradesManager::Instance().CardUpgrades(&CardOf(first, 1, 4), &CardOf(second, 1, 4));
  ASSERT_TRUE(merged);
  // The second card has the later id, so a higher one shows that a new unit was made and no card's
  // id was reused.
  EXPECT_GT(merged->UniqueId, second);
  // The id is copied from the result itself, so this line checks the kind, the level and the unset
  // last value.
  EXPECT_EQ(*merged, CardInfo(merged->UniqueId, 1, 5, std::nullopt));
  // The new unit is announced before the two old ones go. The analytics text again carries the old
  // level: 1 * 100 + 4 = 104.
  EXPECT_EQ(TakePublished(), (Strings{"AddNewUnit #" + std::to_string(merged->UniqueId) + " 1 5", "RemoveUnit K",
                                      "RemoveUnit L", "UpGradeUnit type: card-card  level:1 unitID:104"}));
  EXPECT_EQ(TakeSounds(), Strings{"ShortMusic_ChessLevelUp1"});
  EXPECT_FALSE(Owned(first));
  EXPECT_FALSE(Owned(second));
  EXPECT_EQ(BarracksManager::Instance().GetBarracksUnitData(merged->UniqueId)->Lv, 5);
  EXPECT_FALSE(Effect()) << "no effect for cards";
}

// ---- Refusals.

struct RefusalCase {
  // The attempt below takes the fixture as an argument because the table is built before any
  // test's fixture exists.
  std::string name;
  // Lines up, records, then tries the merge; whether it merged.
  std::function<bool(UpgradeFixture&)> attempt;
};
void PrintTo(const RefusalCase& c, std::ostream* os) {
  *os << c.name;
}

// Helpers for the common shapes of a refused merge. They are public and static so that the table's
// lambdas, which stand outside the class, can call them.
class RefusalTest : public UpgradeFixture, public ::testing::WithParamInterface<RefusalCase> {
 public:
  // This hides the inherited Board() inside RefusalTest. Army() is a member of UpgradeFixture and
  // still reaches the inherited one.
  static bool Board(UpgradeFixture& f, int kindA, int lvA, int kindB, int lvB) {
    UnitView& a = f.LineUp(kindA, lvA, {0, -1}, "A");
    UnitView& b = f.LineUp(kindB, lvB, {1, -1}, "B");
    f.StartRecording();
    return UnitUpgradesManager::Instance().LineupUnitUpgrade(&a, &b);
  }
  static bool CardOnBoard(UpgradeFixture& f, int cardKind, int cardLv, int kind, int lv, bool sameId = false) {
    UnitView& b = f.LineUp(kind, lv, {1, -1}, "B");
    // With sameId the card carries B's own id. Kind and level match as well, so the shared id is
    // the one thing left to refuse.
    const int card = sameId ? f.Id(b) : f.Card(cardKind, cardLv);
    f.StartRecording();
    return UnitUpgradesManager::Instance().CardWithModelUpgrades(&f.CardOf(card, cardKind, cardLv), &b);
  }
  static bool Cards(UpgradeFixture& f, int kindA, int lvA, int kindB, int lvB) {
    const int a = f.Card(kindA, lvA);
    const int b = f.Card(kindB, lvB);
    f.StartRecording();
    // An empty optional is the refusal of a card merge; has_value turns it into the bool the table
    // expects.
    return UnitUpgradesManager::Instance().CardUpgrades(&f.CardOf(a, kindA, lvA), &f.CardOf(b, kindB, lvB)).has_value();
  }
};

// A refusal must leave no trace: false is returned, the message and sound lists stay empty, no
// effect is made and the army is as before.
TEST_P(RefusalTest, ARefusedMergeChangesPublishesSendsAndPlaysNothing) {
  const RefusalCase& c = GetParam();
  EXPECT_FALSE(c.attempt(*this));
  EXPECT_TRUE(TakePublished().empty());
  EXPECT_TRUE(TakeSounds().empty());
  EXPECT_FALSE(Effect());
  // armyAtStart is filled by StartRecording, so an attempt that left out that call would be
  // compared with an empty list.
  EXPECT_EQ(Army(), armyAtStart);
}

// Each row spoils one condition of a merge that would otherwise pass. The level five rows use
// equal pairs, 5 and 5, so the level alone stops them; a pair of level 4 still merges into a 5.
INSTANTIATE_TEST_SUITE_P(
    Refusals, RefusalTest,
    ::testing::Values(
        RefusalCase{"BoardOtherKind", [](UpgradeFixture& f) { return RefusalTest::Board(f, 1, 1, 2, 1); }},
        RefusalCase{"BoardOtherLevel", [](UpgradeFixture& f) { return RefusalTest::Board(f, 1, 1, 1, 2); }},
        RefusalCase{"BoardLevelFive", [](UpgradeFixture& f) { return RefusalTest::Board(f, 1, 5, 1, 5); }},
        RefusalCase{"BoardOntoItself",
                    [](UpgradeFixture& f) {
                      // One view serves as both dragged unit and target. Its kind and level equal
                      // themselves, so identity has to be checked separately.
                      UnitView& a = f.LineUp(1, 1, {0, -1}, "A");
                      f.StartRecording();
                      return UnitUpgradesManager::Instance().LineupUnitUpgrade(&a, &a);
                    }},
        RefusalCase{"BoardOntoAnEnemy",
                    [](UpgradeFixture& f) {
                      UnitView& a = f.LineUp(1, 1, {0, -1}, "A");
                      // The enemy has A's kind and level, so its side is what rules it out.
                      UnitView& e = f.SpawnEnemy(1, 1, {2, 0});
                      f.StartRecording();
                      return UnitUpgradesManager::Instance().LineupUnitUpgrade(&a, &e);
                    }},
        RefusalCase{"BoardTargetNoLongerOwned",
                    [](UpgradeFixture& f) {
                      UnitView& a = f.LineUp(1, 1, {0, -1}, "A");
                      UnitView& b = f.LineUp(1, 1, {1, -1}, "B");
                      // B's view is still handed over although the barracks no longer owns its
                      // unit. The removal comes before the recording, so its message is not taken
                      // for one of the merge.
                      BarracksManager::Instance().RemoveBarracksUnit(f.Id(b));
                      f.StartRecording();
                      return UnitUpgradesManager::Instance().LineupUnitUpgrade(&a, &b);
                    }},
        RefusalCase{"BoardWithoutTarget",
                    [](UpgradeFixture& f) {
                      UnitView& a = f.LineUp(1, 1, {0, -1}, "A");
                      f.StartRecording();
                      return UnitUpgradesManager::Instance().LineupUnitUpgrade(&a, nullptr);
                    }},
        RefusalCase{"CardOtherKind", [](UpgradeFixture& f) { return RefusalTest::CardOnBoard(f, 2, 1, 1, 1); }},
        RefusalCase{"CardOtherLevel", [](UpgradeFixture& f) { return RefusalTest::CardOnBoard(f, 1, 2, 1, 1); }},
        RefusalCase{"CardLevelFive", [](UpgradeFixture& f) { return RefusalTest::CardOnBoard(f, 1, 5, 1, 5); }},
        RefusalCase{"CardOfTheUnitItself",
                    [](UpgradeFixture& f) { return RefusalTest::CardOnBoard(f, 1, 1, 1, 1, true); }},
        RefusalCase{"CardWithoutUnit",
                    [](UpgradeFixture& f) {
                      const int card = f.Card(1, 1);
                      f.StartRecording();
                      return UnitUpgradesManager::Instance().CardWithModelUpgrades(&f.CardOf(card, 1, 1), nullptr);
                    }},
        RefusalCase{"CardsOtherKind", [](UpgradeFixture& f) { return RefusalTest::Cards(f, 1, 2, 3, 2); }},
        RefusalCase{"CardsOtherLevel", [](UpgradeFixture& f) { return RefusalTest::Cards(f, 1, 2, 1, 3); }},
        RefusalCase{"CardsLevelFive", [](UpgradeFixture& f) { return RefusalTest::Cards(f, 1, 5, 1, 5); }},
        RefusalCase{"CardOntoNoCard",
                    [](UpgradeFixture& f) {
                      // The first card is valid and owned, so the null target alone decides; the
                      // same holds for the unit and card rows without a target.
                      const int card = f.Card(1, 1);
                      f.StartRecording();
                      return UnitUpgradesManager::Instance().CardUpgrades(&f.CardOf(card, 1, 1), nullptr).has_value();
                    }}),
    [](const auto& p) { return p.param.name; });

// ---- The effect.

TEST_F(UpgradeFixture, TheEffectGoesAfterTwoTenthsOfRealTimeEvenWhileTheGameIsPaused) {
  UnitView& a = LineUp(1, 1, {0, -1}, "A");
  UnitView& b = LineUp(1, 1, {1, -1}, "B");
  // Game time stands still from here. The effect's delay must run on real time, or the effect
  // would stay for as long as the pause lasts.
  engine::Time::SetScale(0);
  te.Step();
  ASSERT_TRUE(UnitUpgradesManager::Instance().LineupUnitUpgrade(&a, &b));
  // A copy of the reference, so the checks below follow this object and not whatever the manager's
  // field holds later.
  const engine::Ref<engine::SceneObject> effect = Effect();
  te.Step();
  EXPECT_TRUE(effect) << "0.1 s";
  te.Step();
  EXPECT_FALSE(effect) << "0.2 s";
}

// Frames are 0.1 s and each delay is 0.2 s. The first merge is at 0 and the second at 0.1, which
// puts the second effect into the field. At 0.2 the first delay ends and removes that second
// effect; at 0.3 the second delay finds nothing left to remove. The first effect outlives both and
// ends by its own doing.
TEST_F(UpgradeFixture, EachDelayRemovesTheEffectTheFieldHoldsThenAndAnEarlierOneEndsByItself) {
  UnitView& a = LineUp(1, 1, {0, -1}, "A");
  UnitView& b = LineUp(1, 1, {1, -1}, "B");
  // Another kind in the other row, so the second merge shares no unit or cell with the first.
  UnitView& c = LineUp(2, 1, {0, -2}, "C");
  UnitView& d = LineUp(2, 1, {1, -2}, "D");
  ASSERT_TRUE(UnitUpgradesManager::Instance().LineupUnitUpgrade(&a, &b));
  const engine::Ref<engine::SceneObject> first = Effect();
  te.Step();
  ASSERT_TRUE(UnitUpgradesManager::Instance().LineupUnitUpgrade(&c, &d));
  const engine::Ref<engine::SceneObject> second = Effect();
  // The effect stands at D's cell, the target's, and not at C's; this also shows that the field
  // now holds the second effect.
  EXPECT_EQ(second->GetTransform().Position(), StandPoint({1, -2}));
  te.Step();
  // The first merge's delay ended: it took the effect the field held, the second one.
  EXPECT_TRUE(first);
  // This effect lasted one frame, 0.1 s, instead of its own two.
  EXPECT_FALSE(second);
  te.Step();
  EXPECT_TRUE(first) << "the second delay finds its effect gone";
  // The shipped effect stops emitting and destroys itself.
  te.StepSeconds(2.f);
  EXPECT_FALSE(first);
}

}  // namespace
}  // namespace islandtest
