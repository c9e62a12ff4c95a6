// The lineup editor's drags on the scripted-pointer island: the long press that lifts a card out
// of the strip, a card dropped on cells (free, another kind, the castle, an equal unit, forest,
// a unit not on the board yet, water, sky, the enemy), a card dropped on a card, units dragged or
// tapped back into the strip, the merge preview, the end-of-drag table and the overlap test.
#include "game/barracks/UILineupEditDialog.h"

#include <gtest/gtest.h>

#include <optional>
#include <tuple>
#include <ostream>
#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "game/barracks/UnitUpgradesManager.h"
#include "game/shell/events/ClearProvisionalDataEvent.h"
#include "game/shell/events/DrayUnitDisableBtnEvent.h"
#include "tests/game/barracks/LineupEditFixture.h"

namespace lineuptest {
namespace {

using EasyBattleSystem::detail::Publish;
using engine::Vector2;
using engine::Vector2Int;

// A unit lined up before the gesture; `onBoard` false: recorded on its cell, its unit not spawned
// yet (as a drawn card's unit while its star flies).
struct UnitSpec {
  std::string name = {};
  int kind = 1;
  int lv = 1;
  Vector2Int cell = {};
  bool onBoard = true;
};
// A card in the strip, made by Cards with no cell. The name is the handle by which the case tables
// and the expected strings speak of the unit.
struct CardSpec {
  std::string name = {};
  int kind = 1;
  int lv = 1;
};

// Where the pointer goes.
struct Spot {
  // OnCell and OnEnemyCell read `cell`, OnCard reads `card`, and the other kinds ignore both. A
  // spot names a place instead of pixels because the case tables are built before a scene or an
  // open editor exists; Point turns it into a screen point while the test runs.
  enum Kind { OnCell, OnCard, OnEmptyStrip, InSky, OnWater, OnEnemyCell } kind = OnCell;
  Vector2Int cell{};
  std::string card = {};
};
Spot At(int x, int y) {
  return {Spot::OnCell, {x, y}, {}};
}
Spot OnCard(std::string name) {
  return {Spot::OnCard, {}, std::move(name)};
}
const Spot kEmptyStrip{Spot::OnEmptyStrip, {}, {}};
const Spot kSky{Spot::InSky, {}, {}};
const Spot kWater{Spot::OnWater, {}, {}};
// Cell (2,0) of the enemy island, its collider switched on.
const Spot kEnemyCell{Spot::OnEnemyCell, {2, 0}, {}};

// The tests on this fixture call Scene, Army, Cards and Open in that order before a gesture. Army
// comes before Cards, so the lined-up units get the lower ids and come first in Owned. Gesture and
// ExpectDragOver read through `dialog`, so both need the editor open.
class EditorDragTest : public LineupEditFixture {
 protected:
  void Army(const std::vector<UnitSpec>& units) {
    for (const UnitSpec& u : units) {
      if (u.onBoard) {
        LineUp(u.kind, u.lv, u.cell, u.name);
        continue;
      }
      // A unit not on the board starts as a named card and is then given its cell in
      // BarracksManager's data alone. Board() therefore leaves it out while StoredLineup() lists
      // it.
      const int id = NamedCard(u.name, u.kind, u.lv);
      // A failed ASSERT returns from Army only, and the test body runs on after it. ASSERT also
      // needs a function returning void, which Army is.
      ASSERT_TRUE(BarracksManager::Instance().LineUpUnitRefreshData(id, u.cell));
    }
  }
  void Cards(const std::vector<CardSpec>& cards) {
    for (const CardSpec& c : cards) NamedCard(c.name, c.kind, c.lv);
  }

  // The screen point of the spot, checked to be what the gesture needs there.
  Vector2 Point(const Spot& s) {
    // Looks for a hit on the Grid or Water layers behind a screen point. A gesture over the strip
    // depends on one too, so a layout without water behind it is reported here and not as a
    // puzzling drag failure later.
    const auto hit = [this](Vector2 at) { return HitAt(at, {"Grid", "Water"}); };
    // There is no default label, so a compiler that checks enum switches can point out a new Kind
    // left without a case. The checks inside are EXPECTs because ASSERT cannot be used in a
    // function that returns a value.
    switch (s.kind) {
      case Spot::OnEnemyCell:
      case Spot::OnCell: {
        // The second argument tells CheckedCell whether the cell belongs to the enemy island; both
        // kinds of cell then share the check against the card panel.
        const Vector2 at = CheckedCell(s.cell, s.kind == Spot::OnEnemyCell);
        // A release at x 620 or beyond would land on the panel and test a drop on the strip
        // instead of one on the cell.
        EXPECT_LT(at.x, 620.f) << Text(s.cell) << " lies under the card panel";
        return at;
      }
      case Spot::OnCard: {
        const Vector2 at = CardPoint(s.card);
        EXPECT_TRUE(hit(at)) << "no water behind card " << s.card << ": a card gesture there reports nothing";
        return at;
      }
      case Spot::OnEmptyStrip:
        EXPECT_TRUE(hit(EmptyStripPoint())) << "no water behind the strip";
        return EmptyStripPoint();
      case Spot::InSky:
        return CheckedSky();
      case Spot::OnWater:
        return CheckedWater();
    }
    // Reached by no listed Kind, since each case returns; it only gives the function a value on
    // every path.
    return {};
  }

  // What the editor held just before the release.
  struct Held {
    bool floating = false;
    // Set when a model was held (dead once destroyed).
    engine::Ref<UnitComponent> model;
    bool modelShown = false;
  };
  // Pressed at `from` and held until the drag began (frame 5), at `to` in frames 6 and 7,
  // released in frame 8, and one more frame.
  Held Gesture(Vector2 from, Vector2 to) {
    // The last argument counts frames from now: 5 puts the move in frame 6, and the 7 below puts
    // the release in frame 8. The long click, due 0.35 s after the press, thus finds the pointer
    // still resting on the pressed card or unit.
    const int finger = Press(from);
    Move(finger, to, 5);
    Release(finger, 7);
    // Move and release are queued before any frame runs. Stopping after 7 frames leaves the
    // pointer at `to` with the finger still down, the last moment at which the drag can be looked
    // at.
    te.Step(7);
    // Read before the release because the end of the drag empties both copyCard and unitComponent.
    // The reference copied into `model` stays set, so a test can still tell a destroyed model from
    // one that was handed back to its unit.
    const Held held{bool(dialog->copyCard), dialog->unitComponent,
                    dialog->unitComponent && dialog->unitComponent->GetSceneObject().ActiveSelf()};
    te.Step(2);
    return held;
  }
  // Both points are worked out before the press, while the strip and the board are still at rest,
  // so nothing the drag moves can shift the target.
  Held DragCardTo(const std::string& name, const Spot& to) { return Gesture(CardPoint(name), Point(to)); }
  Held DragUnitTo(Vector2Int from, const Spot& to) { return Gesture(Cell(from), Point(to)); }

  // Every owned unit, "A 1", in id order.
  Strings Owned() const {
    Strings out;
    // Ids rise as units are made, so a unit made by a merge comes last. With U, A, B and C made in
    // turn and A merged with B, the list is "U 1", "C 1", "AB 2".
    for (const auto& [id, unit] : BarracksManager::Instance().UnitsDic()) out.push_back(Name(id) + " " + std::to_string(unit->Lv));
    return out;
  }
  // The next unit made gets this name.
  void NameNext(const std::string& name) { names[BarracksManager::Instance().CurrentBarracksSoldierId() + 1] = name; }

  // Nothing of a drag is left: no floating card or model, no grey card or hint, scrolling and
  // every button on.
  void ExpectDragOver() {
    // Needs a living dialog, so a test that closes the editor cannot use it.
    const UILineupEditDialog& d = *dialog;
    EXPECT_FALSE(d.copyCard);
    EXPECT_FALSE(d.unitComponent);
    // The press sets this id even before a card is lifted, so it has to return to 0 for a press
    // that is over.
    EXPECT_EQ(d.currentClickUnitId, 0);
    EXPECT_EQ(Grey(), Strings{});
    EXPECT_EQ(Hinted(), Strings{});
    EXPECT_TRUE(d.scrollRect->vertical);
    EXPECT_TRUE(d.backBtn->interactable && d.campBtn->interactable && d.codexBtn->interactable);
    // Walks the cards still in the strip, so with an empty strip this line checks nothing and the
    // other expectations carry the test.
    for (const auto& card : d.unitCards) EXPECT_TRUE(card->unitCardBtn->interactable) << Name(card->uniqueId);
    // The preview object may not exist at all if no merge was offered, so a missing one counts as
    // hidden.
    EXPECT_TRUE(!d.unitNextLevelInfo || !d.unitNextLevelInfo->GetSceneObject().ActiveSelf());
  }
};

// ---- Lifting a card.

TEST_F(EditorDragTest, ALongPressOnACardLiftsAFloatingCopyAndTheModelFollowsTheBoard) {
  Scene();
  Army({{"U", 3, 1, {0, -1}}});
  // A and B are equal, C is of another kind and U is of a third, so B alone can earn the hint when
  // A is lifted.
  Cards({{"A", 1, 1}, {"B", 1, 1}, {"C", 2, 1}});
  UILineupEditDialog& d = Open();
  // Recording starts after Open, so messages published while the editor opens stay out of the list
  // compared below.
  Record<DrayUnitDisableBtnEvent>([](const DrayUnitDisableBtnEvent& e) { return std::string("DisableBtn ") + Flag(e.isDisable); });
  const UIUnitCard& a = CardOf("A");
  const int finger = Press(CardPoint("A"));
  // Frames last 0.1 s here. The press arrives in the first of them, so after four it is 0.3 s old,
  // still short of the 0.35 s the long click needs; the fifth frame takes it to 0.4 s.
  te.Step(4);
  EXPECT_FALSE(d.copyCard) << "0.4 s: not yet";
  EXPECT_EQ(d.currentClickUnitId, a.uniqueId) << "the press names the card";
  te.Step();  // the long click comes 0.35 s after the press

  ASSERT_TRUE(d.copyCard);
  const UIUnitCard& floating = *d.copyCard;
  // The copy hangs under dragScope and not in the strip's own list, so Strip() and unitCards do
  // not count it.
  EXPECT_EQ(floating.GetTransform().Parent(), engine::Ref<engine::Transform>(d.dragScope));
  // The copy carries the same unique id as the card it came from: it stands for the same unit and
  // is not a second one.
  EXPECT_EQ(std::make_tuple(floating.uniqueId, floating.baseId, floating.unitLv, floating.unitName),
            std::make_tuple(a.uniqueId, 1, 1, std::string("Swordsman")));
  EXPECT_FALSE(floating.unitCardBtn->GetSceneObject().ActiveSelf()) << "the copy takes no press";
  EXPECT_NEAR((floating.GetTransform().Position() - a.GetTransform().Position()).Magnitude(), 0.f, 1e-3f)
      << "lifted where the card stands";
  EXPECT_EQ(Grey(), Strings{"A"});
  EXPECT_EQ(Hinted(), Strings{"B"}) << "the other card of its kind and level";
  EXPECT_FALSE(d.scrollRect->vertical);
  EXPECT_FALSE(d.backBtn->interactable || d.campBtn->interactable || d.codexBtn->interactable);
  for (const auto& card : d.unitCards) EXPECT_FALSE(card->unitCardBtn->interactable);

  te.Step(3);  // the long click repeats while held: one floating card, one buttons-off message
  // The flag is false when the drag turns the buttons off and true when the drag is over, as the
  // last check on published messages shows. One entry after three more held frames proves that the
  // repeats do not lift the card again.
  EXPECT_EQ(TakePublished(), Strings{"DisableBtn false"});
  ASSERT_TRUE(d.unitComponent) << "the card's model is made on the next drag frame";
  UnitComponent& model = *d.unitComponent;
  EXPECT_EQ(model.GetSceneObject().Name(), "Unit_101_OutSide");
  EXPECT_EQ(model.skinRenderer->SharedMaterial(), model.materials.at(0)) << "the player's camp colours";
  EXPECT_FALSE(model.GetSceneObject().ActiveSelf()) << "hidden while the pointer is over the strip";

  // This leaves the strip for the board while the finger stays down, which is what makes the
  // hidden model appear.
  Move(finger, Cell(1, -1));
  te.Step();
  EXPECT_TRUE(model.GetSceneObject().ActiveSelf());
  // The same layers are probed at the same screen point, so the expected position comes from the
  // scene itself and not from fixed numbers.
  const auto hit = HitAt(Cell(1, -1), {"Grid", "Water"});
  ASSERT_TRUE(hit);
  // x and z come from the point hit, but the height comes from the hit object's own position. The
  // model therefore keeps one height over a cell whatever part of its collider the pointer
  // touches, and DragOffsetY then lifts it.
  const engine::Vector3 lifted =
      engine::Vector3{hit->point.x, hit->transform->Position().y, hit->point.z} + ConstUtils::DragOffsetY;
  EXPECT_NEAR((model.GetTransform().Position() - lifted).Magnitude(), 0.f, 1e-4f) << "under the pointer, lifted 0.6";
  const Vector2 onScreen = ScreenOf(floating);
  // Both places are compared in screen pixels, as one belongs to the interface and the other to
  // the world. Half a pixel is allowed for rounding in the projections.
  EXPECT_NEAR(onScreen.x, ScreenOf(model.GetTransform().Position()).x, 0.5f);
  EXPECT_NEAR(onScreen.y, ScreenOf(model.GetTransform().Position()).y + DragManager::OffStripLift, 0.5f)
      << "the floating card rides above the model";

  // Released over the sky: the drag ends all the same.
  const engine::Ref<UnitComponent> held = d.unitComponent;
  Move(finger, SkyPoint());
  Release(finger, 1);
  te.Step(2);
  EXPECT_FALSE(held) << "the card's model is destroyed";
  // The extra parentheses keep the macro from splitting the braced list at its commas; a list of
  // one string needs none.
  EXPECT_EQ(Strip(), (Strings{"A 1", "B 1", "C 1"}));
  ExpectDragOver();
  EXPECT_EQ(TakePublished(), Strings{"DisableBtn true"});
  EXPECT_EQ(TakeProblems(), "");
}

// ---- A card dropped on the board.

struct DropCase {
  // Designated initializers must follow the declaration order, so moving a field here means
  // reordering the cases below. A field that a case leaves out takes its default, for instance no
  // merge effect.
  std::string name = {};
  std::vector<UnitSpec> army = {};
  std::vector<CardSpec> cards = {};
  Spot to = {};
  Strings board = {};
  Strings strip = {};
  Strings lineup = {};
  bool effect = false;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// DropCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const DropCase& c, std::ostream* os) {
  *os << c.name;
}

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one the fixture already has.
class CardDropTest : public EditorDragTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(CardDropTest, ADroppedCardLinesUpMergesOrStaysInTheStrip) {
  const DropCase& c = GetParam();
  Scene();
  Army(c.army);
  Cards(c.cards);
  Open();
  // The dragged card is named "A" in each case of the table; only the target and the surroundings
  // change.
  const Held held = DragCardTo("A", c.to);
  EXPECT_TRUE(held.floating) << "a card drag ran";
  // IsSet tells that a model was held at frame 7, and IsAlive tells whether it still exists now.
  // Both are needed, since a drag that never made a model would also show nothing alive.
  EXPECT_TRUE(held.model.IsSet()) << "with the card's model";
  EXPECT_FALSE(held.model.IsAlive()) << "destroyed at the release";
  EXPECT_EQ(Board(), c.board);
  EXPECT_EQ(Strip(), c.strip);
  EXPECT_EQ(StoredLineup(), c.lineup);
  ExpectDragOver();
  // The effect may be absent, so the name is read only when there is an object. The comparison
  // with c.effect also fails a case in which an effect appears without a merge.
  const engine::Ref<engine::SceneObject> effect = UnitUpgradesManager::Instance().upgradeEffectObj;
  EXPECT_EQ(effect && effect->Name() == "HeroUpgradeEffect(Clone)", c.effect);
  if (c.effect) {
    // Gesture ended one frame after the release frame, so this further frame makes the 0.2 s.
    te.Step();
    EXPECT_FALSE(effect) << "gone 0.2 s after the merge";
  }
  EXPECT_EQ(TakeProblems(), "");
}

// The castle, kind 1016, stands on (1,-1), and three units fill (0,-1), (2,-1) and (0,-2). As
// (1,-2) is forest, (2,-2) is the cell left for a card that the castle turns away. The case with
// no free cell puts X there as well, and then the card stays in the strip.
const std::vector<UnitSpec> kFourAndTheCastle = {{"K", 1016, 1, {1, -1}},
                                                 {"U", 3, 1, {0, -1}},
                                                 {"V", 2, 1, {2, -1}},
                                                 {"W", 4, 1, {0, -2}}};
const Strings kFourAndTheCastleBoard = {"K 1 (1,-1) at (1,-1)", "U 1 (0,-1) at (0,-1)", "V 1 (2,-1) at (2,-1)",
                                        "W 1 (0,-2) at (0,-2)"};

// A card takes a free cell or swaps with a unit it cannot merge with, and that unit goes to the
// strip's end: the strip A, B becomes B, V. An equal unit absorbs the card and keeps its own
// identity, so E 1 becomes E 2. At level 5 there is no merge, so A 5 takes the cell and E 5
// becomes a card. An occupant not yet spawned keeps its cell, and the card stays. Case names
// become test names, so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Drops, CardDropTest,
    ::testing::Values(
        DropCase{.name = "OnAFreeCell",
                 .army = {{"U", 3, 1, {0, -1}}},
                 .cards = {{"A", 1, 1}},
                 .to = At(1, -1),
                 .board = {"U 1 (0,-1) at (0,-1)", "A 1 (1,-1) at (1,-1)"},
                 .strip = {},
                 .lineup = {"U 1 (0,-1)", "A 1 (1,-1)"}},
        DropCase{.name = "OnAUnitOfAnotherKindWhichGoesToTheStripEnd",
                 .army = {{"U", 3, 1, {0, -1}}, {"V", 2, 1, {1, -1}}},
                 .cards = {{"A", 1, 1}, {"B", 4, 1}},
                 .to = At(1, -1),
                 .board = {"U 1 (0,-1) at (0,-1)", "A 1 (1,-1) at (1,-1)"},
                 .strip = {"B 1", "V 1"},
                 .lineup = {"U 1 (0,-1)", "A 1 (1,-1)"}},
        DropCase{.name = "OnTheCastleWhichSendsItToTheFirstFreeCell",
                 .army = kFourAndTheCastle,
                 .cards = {{"A", 1, 1}},
                 .to = At(1, -1),
                 .board = {"K 1 (1,-1) at (1,-1)", "U 1 (0,-1) at (0,-1)", "V 1 (2,-1) at (2,-1)",
                           "W 1 (0,-2) at (0,-2)", "A 1 (2,-2) at (2,-2)"},
                 .strip = {},
                 .lineup = {"K 1 (1,-1)", "U 1 (0,-1)", "V 1 (2,-1)", "W 1 (0,-2)", "A 1 (2,-2)"}},
        DropCase{.name = "OnTheCastleWithNoFreeCell",
                 .army = {{"K", 1016, 1, {1, -1}},
                          {"U", 3, 1, {0, -1}},
                          {"V", 2, 1, {2, -1}},
                          {"W", 4, 1, {0, -2}},
                          {"X", 4, 1, {2, -2}}},
                 .cards = {{"A", 1, 1}},
                 .to = At(1, -1),
                 .board = {"K 1 (1,-1) at (1,-1)", "U 1 (0,-1) at (0,-1)", "V 1 (2,-1) at (2,-1)",
                           "W 1 (0,-2) at (0,-2)", "X 1 (2,-2) at (2,-2)"},
                 .strip = {"A 1"},
                 .lineup = {"K 1 (1,-1)", "U 1 (0,-1)", "V 1 (2,-1)", "W 1 (0,-2)", "X 1 (2,-2)"}},
        DropCase{.name = "OnAnEqualUnitWhichMerges",
                 .army = {{"U", 3, 1, {0, -1}}, {"E", 1, 1, {1, -1}}},
                 .cards = {{"A", 1, 1}},
                 .to = At(1, -1),
                 .board = {"U 1 (0,-1) at (0,-1)", "E 2 (1,-1) at (1,-1)"},
                 .strip = {},
                 .lineup = {"U 1 (0,-1)", "E 2 (1,-1)"},
                 .effect = true},
        DropCase{.name = "OnAnEqualLevelFiveUnitWhichCannotMerge",
                 .army = {{"U", 3, 1, {0, -1}}, {"E", 1, 5, {1, -1}}},
                 .cards = {{"A", 1, 5}},
                 .to = At(1, -1),
                 .board = {"U 1 (0,-1) at (0,-1)", "A 5 (1,-1) at (1,-1)"},
                 .strip = {"E 5"},
                 .lineup = {"U 1 (0,-1)", "A 5 (1,-1)"}},
        DropCase{.name = "OnAForestCell",
                 .army = {{"U", 3, 1, {0, -1}}},
                 .cards = {{"A", 1, 1}},
                 .to = At(1, -2),
                 .board = {"U 1 (0,-1) at (0,-1)"},
                 .strip = {"A 1"},
                 .lineup = {"U 1 (0,-1)"}},
        DropCase{.name = "OnAnOccupantNotOnTheBoardYet",
                 .army = {{"U", 3, 1, {0, -1}}, {"P", 2, 1, {1, -1}, false}},
                 .cards = {{"A", 1, 1}},
                 .to = At(1, -1),
                 .board = {"U 1 (0,-1) at (0,-1)"},
                 .strip = {"A 1"},
                 .lineup = {"U 1 (0,-1)", "P 1 (1,-1)"}},
        DropCase{.name = "OnTheWater",
                 .army = {{"U", 3, 1, {0, -1}}},
                 .cards = {{"A", 1, 1}},
                 .to = kWater,
                 .board = {"U 1 (0,-1) at (0,-1)"},
                 .strip = {"A 1"},
                 .lineup = {"U 1 (0,-1)"}},
        DropCase{.name = "OverTheSky",
                 .army = {{"U", 3, 1, {0, -1}}},
                 .cards = {{"A", 1, 1}},
                 .to = kSky,
                 .board = {"U 1 (0,-1) at (0,-1)"},
                 .strip = {"A 1"},
                 .lineup = {"U 1 (0,-1)"}},
        DropCase{.name = "OnACellOfTheEnemy",
                 .army = {{"U", 3, 1, {0, -1}}},
                 .cards = {{"A", 1, 1}},
                 .to = kEnemyCell,
                 .board = {"U 1 (0,-1) at (0,-1)"},
                 .strip = {"A 1"},
                 .lineup = {"U 1 (0,-1)"}}),
    [](const auto& p) { return p.param.name; });

// ---- A card dropped on a card.

struct CardOnCardCase {
  // `kept` does two jobs: it names the surviving card object and, by being non-empty, says that a
  // merge is expected.
  std::string name = {};
  std::vector<CardSpec> cards = {};
  std::string dragged = {};
  Spot onto = {};
  Strings strip = {};
  Strings owned = {};
  // The card whose object stays in the strip with the merged unit; empty: no merge.
  std::string kept = {};
};
void PrintTo(const CardOnCardCase& c, std::ostream* os) {
  *os << c.name;
}

class CardOnCardTest : public EditorDragTest, public ::testing::WithParamInterface<CardOnCardCase> {};

TEST_P(CardOnCardTest, TwoEqualCardsMergeIntoTheEarlierOnesPlace) {
  const CardOnCardCase& c = GetParam();
  Scene();
  Army({{"U", 3, 1, {0, -1}}});
  Cards(c.cards);
  Open();
  // The object's id is taken before the drag, because after the merge the card goes by the name
  // "AB" and "A" can no longer be looked up.
  const engine::InstanceId keptObject = c.kept.empty() ? 0 : CardOf(c.kept).Id();
  // This has to come after the last unit is made and right before the gesture, as the name goes to
  // the next id to be handed out. If nothing merges, the name is simply left unused.
  NameNext("AB");
  DragCardTo(c.dragged, c.onto);
  EXPECT_EQ(Strip(), c.strip);
  EXPECT_EQ(Owned(), c.owned);
  if (!c.kept.empty()) {
    // Found through the name reserved above. The merged unit is a new one with its own id,
    // although its card reuses an old object.
    const UIUnitCard& merged = CardOf("AB");
    EXPECT_EQ(merged.Id(), keptObject) << "the earlier card's object shows the merged unit";
    EXPECT_EQ(merged.leveText->text, "2");
    // Kind 1 at level 2 has its own icon, so this shows that the reused card was redrawn and did
    // not only get a new level text.
    EXPECT_EQ(merged.unitImg->sprite->Name(), "NormalUnitIcon_102");
  }
  ExpectDragOver();
  EXPECT_EQ(TakeProblems(), "");
}

// The first two cases drag in opposite directions and expect the same result: in the strip A, B, C
// the merged card takes A's place, giving AB, C. The remaining cases each take away one condition,
// namely the same kind, a level below 5 or a card under the pointer, and expect strip and owned
// units unchanged.
INSTANTIATE_TEST_SUITE_P(
    CardOnCard, CardOnCardTest,
    ::testing::Values(CardOnCardCase{.name = "TheLaterOntoTheEarlier",
                                     .cards = {{"A", 1, 1}, {"B", 1, 1}, {"C", 2, 1}},
                                     .dragged = "B",
                                     .onto = OnCard("A"),
                                     .strip = {"AB 2", "C 1"},
                                     .owned = {"U 1", "C 1", "AB 2"},
                                     .kept = "A"},
                      CardOnCardCase{.name = "TheEarlierOntoTheLater",
                                     .cards = {{"A", 1, 1}, {"B", 1, 1}, {"C", 2, 1}},
                                     .dragged = "A",
                                     .onto = OnCard("B"),
                                     .strip = {"AB 2", "C 1"},
                                     .owned = {"U 1", "C 1", "AB 2"},
                                     .kept = "A"},
                      CardOnCardCase{.name = "OntoAnotherKind",
                                     .cards = {{"A", 1, 1}, {"B", 1, 1}, {"C", 2, 1}},
                                     .dragged = "A",
                                     .onto = OnCard("C"),
                                     .strip = {"A 1", "B 1", "C 1"},
                                     .owned = {"U 1", "A 1", "B 1", "C 1"}},
                      CardOnCardCase{.name = "TwoLevelFiveCards",
                                     .cards = {{"A", 1, 5}, {"B", 1, 5}},
                                     .dragged = "B",
                                     .onto = OnCard("A"),
                                     .strip = {"A 5", "B 5"},
                                     .owned = {"U 1", "A 5", "B 5"}},
                      CardOnCardCase{.name = "OntoNoCard",
                                     .cards = {{"A", 1, 1}, {"B", 1, 1}},
                                     .dragged = "A",
                                     .onto = kEmptyStrip,
                                     .strip = {"A 1", "B 1"},
                                     .owned = {"U 1", "A 1", "B 1"}}),
    [](const auto& p) { return p.param.name; });

// ---- Units back into the strip.

struct UnitReleaseCase {
  // `floating` defaults to true because a dragged unit normally gets a floating card; only the
  // castle case turns it off.
  std::string name = {};
  std::vector<UnitSpec> army = {};
  std::vector<CardSpec> cards = {};
  Vector2Int dragged = {};
  Spot to = {};
  Strings board = {};
  Strings strip = {};
  Strings owned = {};
  // The dragged unit's model after the release: "destroyed" or "shown".
  std::string model = {};
  // A floating card stood for the unit while it was dragged.
  bool floating = true;
};
void PrintTo(const UnitReleaseCase& c, std::ostream* os) {
  *os << c.name;
}

class UnitReleaseTest : public EditorDragTest, public ::testing::WithParamInterface<UnitReleaseCase> {};

TEST_P(UnitReleaseTest, AUnitDroppedOnTheStripBecomesACardUnlessItMustStay) {
  const UnitReleaseCase& c = GetParam();
  Scene();
  Army(c.army);
  Cards(c.cards);
  Open();
  // Taken from the unit before the drag, so that the model held later can be compared with it and
  // its fate checked after the release.
  const engine::Ref<UnitComponent> model = UnitOn(c.dragged)->ModelComponent();
  // Only the drop on an equal card makes a new unit, and only that case uses the name.
  NameNext("VB");
  const Held held = DragUnitTo(c.dragged, c.to);
  EXPECT_EQ(held.floating, c.floating);
  // Without a floating card no drag took place, so there is no held model to compare.
  if (c.floating) {
    EXPECT_EQ(held.model, model) << "the unit's own model";
    // Of the targets used with a floating card, the sky alone lies off the strip, so it alone
    // expects a visible model. A new case that ends on a cell or on water would need this
    // condition widened.
    EXPECT_EQ(held.modelShown, c.to.kind == Spot::InSky) << "hidden over the strip";
  }
  EXPECT_EQ(Board(), c.board);
  EXPECT_EQ(Strip(), c.strip);
  EXPECT_EQ(Owned(), c.owned);
  // The order of the tests matters: a destroyed model must be ruled out before its scene object is
  // asked whether it is active.
  EXPECT_EQ(!model ? "destroyed" : model->GetSceneObject().ActiveSelf() ? "shown" : "hidden", c.model);
  ExpectDragOver();
  EXPECT_EQ(TakeProblems(), "");
}

// A unit put on the strip keeps its id, as V still stands between U and W among the owned units.
// On the equal card B both are used up, and the new VB 2 takes B's place before C. The last unit
// can be lifted but returns to its cell at the release, while the castle is not lifted at all; U
// stands beside the castle so that the last-unit rule cannot be what holds it.
INSTANTIATE_TEST_SUITE_P(
    UnitReleases, UnitReleaseTest,
    ::testing::Values(
        UnitReleaseCase{.name = "OverTheStrip",
                        .army = {{"U", 3, 1, {0, -1}}, {"V", 2, 1, {1, -1}}, {"W", 4, 1, {2, -1}}},
                        .dragged = {1, -1},
                        .to = kEmptyStrip,
                        .board = {"U 1 (0,-1) at (0,-1)", "W 1 (2,-1) at (2,-1)"},
                        .strip = {"V 1"},
                        .owned = {"U 1", "V 1", "W 1"},
                        .model = "destroyed"},
        UnitReleaseCase{.name = "OntoAnEqualCard",
                        .army = {{"U", 3, 1, {0, -1}}, {"V", 2, 1, {1, -1}}, {"W", 4, 1, {2, -1}}},
                        .cards = {{"B", 2, 1}, {"C", 4, 1}},
                        .dragged = {1, -1},
                        .to = OnCard("B"),
                        .board = {"U 1 (0,-1) at (0,-1)", "W 1 (2,-1) at (2,-1)"},
                        .strip = {"VB 2", "C 1"},
                        .owned = {"U 1", "W 1", "C 1", "VB 2"},
                        .model = "destroyed"},
        UnitReleaseCase{.name = "TheLastUnitStays",
                        .army = {{"V", 2, 1, {1, -1}}},
                        .dragged = {1, -1},
                        .to = kEmptyStrip,
                        .board = {"V 1 (1,-1) at (1,-1)"},
                        .strip = {},
                        .owned = {"V 1"},
                        .model = "shown"},
        UnitReleaseCase{.name = "TheCastleStays",
                        .army = {{"K", 1016, 1, {1, -1}}, {"U", 3, 1, {0, -1}}},
                        .dragged = {1, -1},
                        .to = kEmptyStrip,
                        .board = {"K 1 (1,-1) at (1,-1)", "U 1 (0,-1) at (0,-1)"},
                        .strip = {},
                        .owned = {"K 1", "U 1"},
                        .model = "shown",
                        .floating = false},
        UnitReleaseCase{.name = "OverTheSkyBackToItsCell",
                        .army = {{"U", 3, 1, {0, -1}}, {"V", 2, 1, {1, -1}}},
                        .dragged = {1, -1},
                        .to = kSky,
                        .board = {"U 1 (0,-1) at (0,-1)", "V 1 (1,-1) at (1,-1)"},
                        .strip = {},
                        .owned = {"U 1", "V 1"},
                        .model = "shown"}),
    [](const auto& p) { return p.param.name; });

// A tap takes the unit off the board without a drag: the finger is up before the long click falls
// due, so no floating card is involved.
TEST_F(EditorDragTest, ATappedUnitBecomesACardAtTheStripEndAndTheArrowsFollow) {
  Scene();
  Army({{"U", 3, 1, {0, -1}}, {"V", 2, 1, {1, -1}}});
  Cards({{"B", 2, 1}});
  Open();
  EXPECT_EQ(Arrows(), Strings{"B"}) << "an equal unit stands on the island";
  const int finger = Press(Cell(1, -1));
  // Released in frame 3, two frames or 0.2 s after the press and so under the 0.35 s of a long
  // click.
  Release(finger, 2);
  te.Step(4);
  EXPECT_EQ(Board(), Strings{"U 1 (0,-1) at (0,-1)"});
  // The tapped unit goes behind B even though the two are equal: a tap never merges, unlike a drop
  // on the card.
  EXPECT_EQ(Strip(), (Strings{"B 1", "V 1"}));
  // B had its arrow from V on the island. With V in the strip the two cards are each other's
  // match, so both carry one.
  EXPECT_EQ(Arrows(), (Strings{"B", "V"})) << "now two equal cards";
  EXPECT_EQ(CardOf("V").unitName, "Archer");
  // The dialog keeps a data list beside the card objects, and the new card has to be the last
  // entry there too.
  EXPECT_EQ(dialog->unitCardInfos.back(), CardInfo(CardOf("V").uniqueId, 2, 1, std::string("Archer")));
  EXPECT_EQ(TakeProblems(), "");
}

// ---- The merge preview.

struct PreviewCase {
  std::string name = {};
  std::vector<UnitSpec> army = {};
  std::vector<CardSpec> cards = {};
  // A card's name, or the cell of a unit, dragged over (1,-1).
  std::string card = {};
  // Read only when `card` is empty, so a card case may leave it at its default.
  Vector2Int unit = {};
  // The preview's level text; empty: no preview.
  std::string preview = {};
};
void PrintTo(const PreviewCase& c, std::ostream* os) {
  *os << c.name;
}

class PreviewTest : public EditorDragTest, public ::testing::WithParamInterface<PreviewCase> {};

TEST_P(PreviewTest, OverAnEqualUnitTheFloatingCardGivesWayToThePreview) {
  const PreviewCase& c = GetParam();
  Scene();
  Army(c.army);
  Cards(c.cards);
  UILineupEditDialog& d = Open();
  // An empty card name selects a unit drag. From here on both kinds of drag follow the same path.
  const int finger = Press(c.card.empty() ? Cell(c.unit) : CardPoint(c.card));
  // The target is the cell (1,-1) in each case, so the unit E of the table always stands there.
  Move(finger, Cell(1, -1), 5);
  te.Step(7);
  ASSERT_TRUE(d.copyCard);
  const bool shown = d.unitNextLevelInfo && d.unitNextLevelInfo->GetSceneObject().ActiveSelf();
  // The preview and the floating card exclude each other: an empty expected text means no preview
  // and a visible card, any other text the reverse.
  EXPECT_EQ(shown, !c.preview.empty());
  EXPECT_EQ(d.copyCard->GetSceneObject().ActiveSelf(), c.preview.empty());
  if (shown) {
    const UnitNextLevelInfo& preview = *d.unitNextLevelInfo;
    EXPECT_EQ(preview.unitLvText->text, c.preview);
    // The preview belongs to the dialog itself, whereas the floating card it replaces hangs under
    // dragScope.
    EXPECT_EQ(preview.GetTransform().Parent(), engine::Ref<engine::Transform>(&d.GetTransform()));
    // Measured from the unit standing on the cell and not from the pointer, with the same lift
    // that the floating card has above a dragged model.
    const Vector2 unitOnScreen = ScreenOf(UnitOn({1, -1})->GetTransform().Position());
    EXPECT_NEAR(ScreenOf(preview).x, unitOnScreen.x, 0.5f);
    EXPECT_NEAR(ScreenOf(preview).y, unitOnScreen.y + DragManager::OffStripLift, 0.5f) << "above the unit";
  }
  // The finger stays down while the pointer leaves the unit, so this shows the card returning
  // during the drag and not because the drag ended.
  Move(finger, WaterPoint());
  te.Step();
  EXPECT_TRUE(d.copyCard->GetSceneObject().ActiveSelf()) << "off the unit the floating card is back";
  EXPECT_TRUE(!d.unitNextLevelInfo || !d.unitNextLevelInfo->GetSceneObject().ActiveSelf());
  // Released over the water, which neither merges nor moves anything; the step after it only lets
  // the drag end.
  Release(finger);
  te.Step(2);
  ExpectDragOver();
}

// The text shows the level after the merge: two units of level 1 give "2", two of level 2 give
// "3". Two of level 5, another kind, or levels 2 and 3 together leave the text empty, so the
// floating card stays.
INSTANTIATE_TEST_SUITE_P(Previews, PreviewTest,
                         ::testing::Values(PreviewCase{.name = "CardOverAnEqualUnit",
                                                       .army = {{"E", 1, 1, {1, -1}}},
                                                       .cards = {{"A", 1, 1}},
                                                       .card = "A",
                                                       .preview = "2"},
                                           PreviewCase{.name = "LevelFiveCardOverALevelFiveUnit",
                                                       .army = {{"E", 1, 5, {1, -1}}},
                                                       .cards = {{"A", 1, 5}},
                                                       .card = "A"},
                                           PreviewCase{.name = "CardOverAnotherKind",
                                                       .army = {{"E", 2, 1, {1, -1}}},
                                                       .cards = {{"A", 1, 1}},
                                                       .card = "A"},
                                           PreviewCase{.name = "UnitOverAnEqualUnit",
                                                       .army = {{"E", 1, 2, {1, -1}}, {"D", 1, 2, {0, -1}}},
                                                       .unit = {0, -1},
                                                       .preview = "3"},
                                           PreviewCase{.name = "UnitOverAnotherLevel",
                                                       .army = {{"E", 1, 3, {1, -1}}, {"D", 1, 2, {0, -1}}},
                                                       .unit = {0, -1}}),
                         [](const auto& p) { return p.param.name; });

// ---- The end of a drag.

struct EndCase {
  // The two flags are passed on to ClearProvisionalDataEvent as they are, so the four cases cover
  // each combination.
  std::string name = {};
  bool isClear = false;
  bool isLastUnit = false;
  // The card's model afterwards: "destroyed", "shown" or "hidden" (left as it was).
  std::string model = {};
};
void PrintTo(const EndCase& c, std::ostream* os) {
  *os << c.name;
}

class DragEndTest : public EditorDragTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(DragEndTest, TheEndOfADragDropsTheFloatingCardAndClearsOrKeepsTheModel) {
  const EndCase& c = GetParam();
  Scene();
  Army({{"U", 3, 1, {0, -1}}});
  Cards({{"A", 1, 1}, {"B", 1, 1}});
  UILineupEditDialog& d = Open();
  const int finger = Press(CardPoint("A"));
  // Ending over the strip keeps the model hidden, which lets the table tell "shown", where the
  // event switched the model on, from "hidden", where it left the model alone.
  Move(finger, EmptyStripPoint(), 5);
  te.Step(7);
  const engine::Ref<UnitComponent> model = d.unitComponent;
  ASSERT_TRUE(model && d.copyCard);
  ASSERT_FALSE(model->GetSceneObject().ActiveSelf()) << "hidden over the strip";
  ASSERT_EQ(Grey(), Strings{"A"});
  ASSERT_EQ(Hinted(), Strings{"B"});
  // Kept because the event empties d.copyCard at once, while the object itself goes only at the
  // end of the frame.
  const engine::Ref<UIUnitCard> floating = d.copyCard;

  // The event is published directly with the finger still down, so what follows is the work of its
  // handler and not of a release.
  Publish(ClearProvisionalDataEvent(c.isClear, c.isLastUnit));
  EXPECT_FALSE(d.unitComponent) << "forgotten in every case";
  EXPECT_FALSE(d.copyCard);
  te.Step();  // destroyed objects go at the end of the frame
  EXPECT_EQ(!model ? "destroyed" : model->GetSceneObject().ActiveSelf() ? "shown" : "hidden", c.model);
  EXPECT_FALSE(floating) << "the floating card is destroyed";
  EXPECT_EQ(d.currentClickUnitId, 0);
  EXPECT_EQ(Grey(), Strings{});
  EXPECT_EQ(Hinted(), Strings{});
  EXPECT_TRUE(d.scrollRect->vertical);
  // The late release finds no drag left and must not change the strip.
  Release(finger);
  te.Step(2);
  EXPECT_EQ(Strip(), (Strings{"A 1", "B 1"}));
  EXPECT_EQ(TakeProblems(), "");
}

// Clearing destroys the card's model, except for the last unit, whose model is switched on
// instead. Without clearing, the second flag makes no difference and the model stays hidden as it
// was.
INSTANTIATE_TEST_SUITE_P(Ends, DragEndTest,
                         ::testing::Values(EndCase{.name = "Cleared", .isClear = true, .model = "destroyed"},
                                           EndCase{.name = "ClearedLastUnit", .isClear = true, .isLastUnit = true, .model = "shown"},
                                           EndCase{.name = "NotCleared", .model = "hidden"},
                                           EndCase{.name = "NotClearedLastUnit", .isLastUnit = true, .model = "hidden"}),
                         [](const auto& p) { return p.param.name; });

// ---- Closing in the middle of a drag.

struct MidDragCase {
  std::string name;
  // Drag the card "A", or the unit on (1,-1).
  bool card = true;
  // The model held by the editor once it is closed: "destroyed" or "shown".
  std::string model = {};
};
void PrintTo(const MidDragCase& c, std::ostream* os) {
  *os << c.name;
}

class MidDragCloseTest : public EditorDragTest, public ::testing::WithParamInterface<MidDragCase> {};

TEST_P(MidDragCloseTest, ClosingTheEditorRemovesACardsModelAndGivesAUnitItsModelBack) {
  const MidDragCase& c = GetParam();
  Scene();
  // Three units are lined up so that V is not the last one when it is dragged and the board check
  // can show its neighbours untouched.
  Army({{"U", 3, 1, {0, -1}}, {"V", 2, 1, {1, -1}}, {"W", 4, 1, {2, -1}}});
  Cards({{"A", 1, 1}});
  UILineupEditDialog& d = Open();
  const int finger = Press(c.card ? CardPoint("A") : Cell(1, -1));
  Move(finger, EmptyStripPoint(), 5);
  te.Step(7);
  // Held by the test because the dialog that owns the other reference is about to go.
  const engine::Ref<UnitComponent> model = d.unitComponent;
  ASSERT_TRUE(model && d.copyCard);
  ASSERT_FALSE(model->GetSceneObject().ActiveSelf()) << "hidden over the strip";

  // The editor closes while the finger is down; the release is queued for a later frame and so
  // reaches a scene without the dialog. From here `d` must not be used, as it refers to the closed
  // dialog.
  DialogUtil::CloseAll();
  Release(finger, 1);
  te.Step(3);
  EXPECT_FALSE(dialog);
  EXPECT_EQ(!model ? "destroyed" : model->GetSceneObject().ActiveSelf() ? "shown" : "hidden", c.model);
  // The same board is expected for both drags: the card was never lined up, and V gets back its
  // place along with its model.
  EXPECT_EQ(Board(), (Strings{"U 1 (0,-1) at (0,-1)", "V 1 (1,-1) at (1,-1)", "W 1 (2,-1) at (2,-1)"}));
  EXPECT_EQ(TakeProblems(), "");
}

// The card's model existed only for the drag and goes with the editor. The unit's model belongs to
// the board, so it has to come back visible although it was hidden over the strip when the editor
// closed.
INSTANTIATE_TEST_SUITE_P(MidDrag, MidDragCloseTest,
                         ::testing::Values(MidDragCase{.name = "CardDrag", .card = true, .model = "destroyed"},
                                           MidDragCase{.name = "UnitDrag", .card = false, .model = "shown"}),
                         [](const auto& p) { return p.param.name; });

// ---- Overlap of two card rectangles.

struct OverlapCase {
  std::string name = {};
  engine::Rect a = {};
  engine::Rect b = {};
  bool overlap = false;
};
void PrintTo(const OverlapCase& c, std::ostream* os) {
  *os << c.name;
}

// CheckCollision is static and works on plain rectangles, so no scene or open editor is needed and
// the plain TestWithParam is enough.
class CardOverlapTest : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(CardOverlapTest, OnlyAnOverlapWithAreaCounts) {
  const OverlapCase& c = GetParam();
  EXPECT_EQ(UILineupEditDialog::CheckCollision(c.a, c.b), c.overlap);
  EXPECT_EQ(UILineupEditDialog::CheckCollision(c.b, c.a), c.overlap) << "either way round";
}

// The numbers are x, y, width and height. With the first rectangle covering 0 to 10 both ways, one
// starting at x 9.99 and y -5 shares a strip 0.01 wide and 5 high, which counts. One starting at x
// 10 shares only an edge, and one at (10,10) only a corner, and neither counts.
INSTANTIATE_TEST_SUITE_P(Overlaps, CardOverlapTest,
                         ::testing::Values(OverlapCase{"Overlapping", {0, 0, 10, 10}, {5, 5, 10, 10}, true},
                                           OverlapCase{"Inside", {0, 0, 10, 10}, {2, 2, 2, 2}, true},
                                           OverlapCase{"OverlappingBarely", {0, 0, 10, 10}, {9.99f, -5, 10, 10}, true},
                                           OverlapCase{"TouchingSideBySide", {0, 0, 10, 10}, {10, 0, 10, 10}, false},
                                           OverlapCase{"TouchingOneAboveTheOther", {0, 0, 10, 10}, {0, 10, 10, 10}, false},
                                           OverlapCase{"TouchingAtACorner", {0, 0, 10, 10}, {10, 10, 5, 5}, false},
                                           OverlapCase{"Apart", {0, 0, 10, 10}, {30, 0, 10, 10}, false}),
                         [](const auto& p) { return p.param.name; });

}  // namespace
}  // namespace lineuptest
