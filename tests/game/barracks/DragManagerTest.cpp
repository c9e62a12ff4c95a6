// The drag manager on a small island with a scripted pointer (frames of 0.1 s): the long press,
// drops in the lineup editor and in the lobby (move, swap, merge, back), the editor's release
// branches (tap, card strip, card gesture, releases over nothing), cell marks, merge hints and
// preview, the strip test and the screen conversion, the lobby's leave, and polls made before
// the level exists.
#include "game/barracks/DragManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/log/Debug.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/test/TestEngine.h"
#include "engine/ui/RectMath.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Canvas.h"
#include "tests/game/IslandPointerFixture.h"

namespace islandtest {
namespace {

using engine::Vector2;
using engine::Vector2Int;
using Strings = std::vector<std::string>;


// A unit a case lines up before the gesture.
struct UnitSpec {
  // The label that the expected board, lineup and message strings print for this unit, so the
  // names within one case must differ for its expectations to be readable.
  std::string name;
  // Kind and level together decide a drop on another unit: if both match, the two merge (up to
  // level 4 in these cases); if either differs, they swap.
  int kind = 1;
  int lv = 1;
  Vector2Int cell = {};
};

// Where the pointer is.
struct Spot {
  enum Kind { OnCell, OnStrip, InSky, OnWater, OnEnemyCell, UnderUi } kind = OnCell;
  // Read for OnCell, OnEnemyCell and UnderUi; the strip, sky and water kinds ignore it and take
  // their point from the fixture.
  Vector2Int cell{};
};
// Covers the forest cell as well as free and occupied ones: the spot says where the pointer is,
// and the map decides what a drop there does.
Spot At(int x, int y) {
  return {Spot::OnCell, {x, y}};
}
const Spot kStrip{Spot::OnStrip, {}};
const Spot kSky{Spot::InSky, {}};
const Spot kWater{Spot::OnWater, {}};
// Cell (2,0) of the enemy island, its collider switched on.
const Spot kEnemyCell{Spot::OnEnemyCell, {2, 0}};
// The cell under a button of the UI.
Spot UnderButton(int x, int y) {
  // Nothing is built yet. The button appears when Point() resolves the spot, so resolving it
  // changes the scene.
  return {Spot::UnderUi, {x, y}};
}

// Adds to the pointer fixture what drag cases share: lining up an army, turning a Spot into a
// screen point, playing a gesture frame by frame, and reading cell marks, merge hints and walk
// layers back as text. Tests build the island and army first, then start polling, then script the
// pointer.
class DragFixture : public IslandPointerFixture {
 protected:
  // Units are lined up in list order. MergeHintTest relies on that order for its roles: the first
  // unit is dragged and the second is the one hovered.
  void Army(const std::vector<UnitSpec>& units) {
    for (const UnitSpec& u : units) LineUp(u.kind, u.lv, u.cell, u.name);
  }

  // The screen point of the spot, checked to be what a ray there hits.
  Vector2 Point(const Spot& s) {
    switch (s.kind) {
      case Spot::OnEnemyCell:
        // The flag picks the enemy island, so (2,0) here is not the cell that At(2, 0) would name.
        return CheckedCell(s.cell, true);
      case Spot::OnCell:
        return CheckedCell(s.cell);
      case Spot::UnderUi: {
        // The point is computed before the button exists. What lies on top there is checked by
        // CoverWithButton() and not by the cell check, because the button is meant to be hit
        // first.
        const Vector2 at = Cell(s.cell);
        CoverWithButton(at);
        return at;
      }
      case Spot::OnStrip:
        return StripPoint();
      case Spot::InSky:
        return CheckedSky();
      case Spot::OnWater:
        return CheckedWater();
    }
    // None of the kinds above gets here; it gives the function a value on the path after the
    // switch.
    return {};
  }

  // A button image of the UI over the screen point (with the event system that raycasts it).
  void CoverWithButton(Vector2 at) {
    // One event system is enough for all buttons, and the raycast at the end of this method
    // dereferences the current one, so it has to exist before that.
    if (!engine::ui::EventSystem::Current())
      te.Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
    const engine::Ref<engine::SceneObject> overlay = engine::SceneObject::Create("Overlay", {}, true);
    overlay->AddComponent<engine::ui::Canvas>();
    const engine::Ref<engine::SceneObject> button =
        engine::SceneObject::Create("Button", engine::MakeRef(overlay->GetTransform()), true);
    // The cast is unchecked. It relies on the button having been created with a RectTransform as
    // its transform.
    auto& rect = static_cast<engine::ui::RectTransform&>(button->GetTransform());
    // With both anchors on the same corner the rectangle does not stretch with its parent: the
    // anchored position is an offset from that corner, which is how the screen point can be used
    // directly, and the size delta is the whole size, 80 by 80.
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({0, 0});
    rect.SetAnchoredPosition(at);
    rect.SetSizeDelta({80, 80});
    button->AddComponent<engine::ui::Image>();
    // Guards the setup. If the button missed the point, the case would play an ordinary press on
    // the cell and its result would say nothing about UI in front of a unit.
    EXPECT_FALSE(engine::ui::EventSystem::Current()->RaycastAll(at).empty()) << "the button does not cover the cell";
  }

  // Press at `from`; from frame `moveFrame` at `to`; up in frame `releaseFrame` (frames counted
  // from 1, the press's). Runs every frame before the release; TakePublished() then holds the
  // gesture's messages so far. The release frame runs with Step().
  void GestureUntilRelease(const Spot& from, int moveFrame, const Spot& to, int releaseFrame) {
    // Both points are resolved before the gesture's first frame runs, so a point does not depend
    // on what the drag has moved by then.
    const int finger = Press(Point(from));
    // Delays count from 0 and frames from 1, hence the minus one: a move in frame 6 is scheduled
    // with delay 5, a release in frame 7 with delay 6. A moveFrame of 0 leaves the pointer where
    // it was pressed and never resolves `to`.
    if (moveFrame > 0) Move(finger, Point(to), moveFrame - 1);
    Release(finger, releaseFrame - 1);
    // Stops one frame short, after frame 6 for a release in frame 7, so a caller can empty the
    // message log and then look at the release frame alone.
    te.Step(releaseFrame - 1);
  }
  // Held until the drag starts (frame 5), at `to` in frame 6, released in frame 7.
  void DragAndDrop(const Spot& from, const Spot& to) {
    GestureUntilRelease(from, 6, to, 7);
    // The release frame, which GestureUntilRelease() leaves to its caller.
    te.Step();
  }

  // The cells whose drag highlight shows, with its colour.
  Strings Marks() {
    Strings marks;
    for (const auto& [cell, ref] : mapMgr->mapGridViews) {
      const MapGridView* view = ref.Get();
      // Skips cells whose view is gone, cells without a highlight object and cells whose highlight
      // is switched off, so an empty result means that no cell is marked.
      if (!view || !view->effect || !view->effect->ActiveSelf()) continue;
      // The tint sits on the first child of the highlight object. A highlight without that child
      // or its sprite renderer would break this read.
      const engine::Color c = view->effect->GetTransform().GetChild(0).GetComponent<engine::SpriteRenderer>()->Color();
      // Colours are compared exactly with the manager's constants. An unexpected tint becomes
      // "other", so a comparison fails with readable text and the mark is not dropped.
      const char* colour = c == DragManager::PickedCellColor   ? "yellow"
                           : c == DragManager::TargetCellColor ? "green"
                           : c == DragManager::ForestCellColor ? "red"
                                                               : "other";
      marks.push_back(Text(cell) + " " + colour);
    }
    // Sorting makes the result independent of the map's iteration order. Expected lists therefore
    // have to be written in text order, such as "(0,-1) yellow" before "(1,-1) green".
    std::sort(marks.begin(), marks.end());
    return marks;
  }
  // The cells holding a merge hint.
  static Strings Hints() {
    // Unlike Marks() this keeps the order of the manager's list, so expected hints must be written
    // in that order.
    Strings cells;
    for (const auto& hint : DragManager::highLightList) {
      // A hint already marked for destruction may still be reachable for the rest of the frame; it
      // counts as gone.
      if (!hint || hint->IsDestroyPending()) continue;
      // A hint is expected to be a direct child of its cell. One hung elsewhere shows up as "?"
      // and fails the comparison.
      const MapGridView* view = hint->GetTransform().Parent()->GetComponent<MapGridView>().Get();
      cells.push_back(view ? Text(view->HexPos) : "?");
    }
    return cells;
  }
  // Joins the layers in the order the cells are passed. In the drop cases a cell holding a unit
  // reads 1000 and one without a unit reads 1, the forest included.
  static std::string Walk(std::vector<Vector2Int> cells) {
    std::string out;
    for (Vector2Int c : cells) out += (out.empty() ? "" : " ") + std::to_string(WalkLayer(c));
    return out;
  }
};

// ---- The long press.

TEST_F(DragFixture, APressOnAUnitBecomesADragInTheFirstFrameThatFindsItHeldLongEnough) {
  Island(SmallIsland());
  const UnitView& a = LineUp(1, 1, {0, -1}, "A");
  LineUp(2, 1, {1, -1}, "B");
  PollDrag(DragPoller::Mode::Editor);
  RecordDragMessages();
  Press(Cell(0, -1));

  // 0.1 s per frame: the clock reads 0.1, 0.2, 0.3, 0.4 after frames 1 to 4; frame 5 finds it.
  for (int frame = 1; frame <= 4; ++frame) {
    // Frame 4 takes the clock from 0.3 to 0.4, past the 0.35 s limit, but the limit is tested
    // against the clock as the frame found it. The unit therefore stays in place for this frame
    // too.
    te.Step();
    EXPECT_FALSE(DragManager::isDragging) << "frame " << frame;
    EXPECT_EQ(Place(a), "(0,-1)") << "frame " << frame;
  }
  // The unit is picked while the press is still being timed. Picking and dragging are separate
  // states, and a release in between is handled as a tap.
  EXPECT_EQ(Picked(), "A (0,-1)");
  EXPECT_TRUE(TakePublished().empty()) << "a press being timed reports nothing";
  te.Step();
  // When the drag starts the timed press ends: the pressed flag drops and the clock goes back to
  // exactly 0, ready for the next press.
  EXPECT_TRUE(DragManager::isDragging);
  EXPECT_FALSE(DragManager::isMousePressed);
  EXPECT_EQ(DragManager::currentTime, 0.f);
  // Lifted by 0.6 over the point it was picked at.
  const engine::Vector3 lifted = StandPoint({0, -1}) + ConstUtils::DragOffsetY;
  EXPECT_NEAR(a.GetTransform().Position().x, lifted.x, 1e-4f);
  EXPECT_NEAR(a.GetTransform().Position().y, lifted.y, 1e-4f);
  EXPECT_NEAR(a.GetTransform().Position().z, lifted.z, 1e-4f);
  // The brackets show the picked unit and its place at the moment of publishing. Both still read
  // (0,-1), so the messages go out before the unit is lifted in the same frame.
  EXPECT_EQ(TakePublished(), (Strings{"DisableBtn false [A (0,-1)]", "AfterMergeUnitInfo A [A (0,-1)]"}));
}

// Taps three of four units away one after another and then taps the last, which has to stay. The
// handler registered here does the removal, since the drag manager itself just publishes the
// request.
TEST_F(DragFixture, EveryPressStartsItsClockAfreshSoQuickTapsEachLineAUnitDown) {
  Island(SmallIsland());
  Army({{"A", 1, 1, {0, -1}}, {"B", 2, 1, {1, -1}}, {"C", 3, 1, {2, -1}}, {"D", 4, 1, {0, -2}}});
  PollDrag(DragPoller::Mode::Editor);
  RecordDragMessages();
  // The editor lines a tapped unit down.
  Record<UnitLineDownEvent>([](const UnitLineDownEvent& e) {
    // A tap on a free cell publishes this event without a unit, hence the test for null. The
    // removal happens while the message is being delivered, so the messages that follow in the
    // same release already see the unit gone.
    if (e.unitView) BarracksManager::Instance().LineDownUnit(e.unitView->Agent()->Data()->UniqueID());
    return std::string("(lined down)");
  });
  // Three taps held for two frames each (0.2 s), one frame apart: the clock would pass 0.35 s
  // if it went on from one press to the next.
  for (const Vector2Int cell : {Vector2Int{0, -1}, Vector2Int{1, -1}, Vector2Int{2, -1}}) {
    // The four steps are the press frame, a second held frame, the release frame and one free
    // frame. After two taps a clock that was not reset would stand at 0.4 s, and the second tap
    // would turn into a drag.
    const int finger = Press(Cell(cell));
    Release(finger, 2);
    te.Step(4);
  }
  Strings lineDowns;
  // The log also holds the other messages of the three releases and the handler's own text, so
  // just the lines starting with UnitLineDown are kept.
  for (const std::string& line : TakePublished())
    if (line.rfind("UnitLineDown", 0) == 0) lineDowns.push_back(line);
  EXPECT_EQ(lineDowns, (Strings{"UnitLineDown A", "UnitLineDown B", "UnitLineDown C"}));
  EXPECT_EQ(StoredLineup(), (Strings{"D 1 (0,-2)"}));

  // The last unit stays on the board.
  TapCell({0, -2});
  te.Step(3);
  // No UnitLineDown is among them, because D is the last unit. The second flag of
  // ClearProvisionalData is true here, as it is in the other cases where a single unit is lined
  // up.
  EXPECT_EQ(TakePublished(), (Strings{"AfterMergeUnitInfo null [D (0,-2)]",
                                      "ClearProvisionalData false true [D (0,-2)]", "DisableBtn true [D (0,-2)]"}));
  EXPECT_EQ(Picked(), "-");
}

// ---- Drops of a dragged unit, in the editor.

struct DropCase {
  // Also used as the suffix of the generated test name, so it has to be unique within its suite
  // and made of letters and digits.
  std::string name;
  // Units lined up besides A, which the test itself places at (0,-1) with kind 1 and level 1.
  std::vector<UnitSpec> others = {};
  Spot target = {};
  // One entry per unit: name, level, the cell it belongs to and, after "at", where its model
  // stands. The two places can differ: "A 1 (0,-1) at off" is a unit that still owns its cell
  // while its model hangs elsewhere.
  Strings board = {};
  // The lineup as saved: name, level and cell. Checking it next to the board catches a drop that
  // moves the model but does not reach the stored data, or the reverse.
  Strings stored = {};
  // Walk layers of (0,-1) (1,-1) (1,-2).
  std::string walk = "";
  // Changes just the expected sounds, by adding the level-up sound between picking up and putting
  // down. The merged unit itself is described in board and stored.
  bool merges = false;
};
// GoogleTest finds this overload through the namespace of the argument. Without it a failing case
// would be printed as raw bytes.
void PrintTo(const DropCase& c, std::ostream* os) {
  *os << c.name;
}

class DropTest : public DragFixture, public ::testing::WithParamInterface<DropCase> {};

// Plays the same seven-frame drag of A onto a different target per case, then compares sounds,
// board, stored lineup and walk layers, so that the visible move and the data behind it are
// checked together.
TEST_P(DropTest, TheDroppedUnitMovesSwapsMergesOrGoesBack) {
  const DropCase& c = GetParam();
  Island(SmallIsland());
  Army({{"A", 1, 1, {0, -1}}});
  Army(c.others);
  PollDrag(DragPoller::Mode::Editor);
  // Empties the sound record, so that sounds made while setting up do not count as the gesture's.
  TakeSounds();
  DragAndDrop(At(0, -1), c.target);
  // Picked up, merged, put down.
  const Strings sounds = c.merges ? Strings{"ShortMusic_ChessPutUp", "ShortMusic_ChessLevelUp2", "ShortMusic_ChestMove"}
                                  : Strings{"ShortMusic_ChessPutUp", "ShortMusic_ChestMove"};
  EXPECT_EQ(TakeSounds(), sounds);
  EXPECT_EQ(Board(), c.board);
  EXPECT_EQ(StoredLineup(), c.stored);
  // A move has to free the cell left and block the cell taken: A going from (0,-1) to (1,-1) turns
  // "1000 1 1" into "1 1000 1". A swap keeps both cells blocked.
  EXPECT_EQ(Walk({{0, -1}, {1, -1}, {1, -2}}), c.walk);
  EXPECT_EQ(Picked(), "-");
  EXPECT_TRUE(Marks().empty());
}

// In a merge the unit under the pointer survives: B goes from level 1 to 2 on its own cell and A
// disappears. Forest, enemy cell, water and sky all send A home with its cell blocked again.
// Fields a case leaves out keep their defaults, and designated initialisers must follow the order
// of declaration.
INSTANTIATE_TEST_SUITE_P(Drops, DropTest,
                         ::testing::Values(DropCase{.name = "FreeFriendlyCell",
                                                    .target = At(1, -1),
                                                    .board = {"A 1 (1,-1) at (1,-1)"},
                                                    .stored = {"A 1 (1,-1)"},
                                                    .walk = "1 1000 1"},
                                           DropCase{.name = "ForestCell",
                                                    .target = At(1, -2),
                                                    .board = {"A 1 (0,-1) at (0,-1)"},
                                                    .stored = {"A 1 (0,-1)"},
                                                    .walk = "1000 1 1"},
                                           DropCase{.name = "EnemyCell",
                                                    .target = kEnemyCell,
                                                    .board = {"A 1 (0,-1) at (0,-1)"},
                                                    .stored = {"A 1 (0,-1)"},
                                                    .walk = "1000 1 1"},
                                           DropCase{.name = "EqualUnit",
                                                    .others = {{"B", 1, 1, {1, -1}}},
                                                    .target = At(1, -1),
                                                    .board = {"B 2 (1,-1) at (1,-1)"},
                                                    .stored = {"B 2 (1,-1)"},
                                                    .walk = "1 1000 1",
                                                    .merges = true},
                                           DropCase{.name = "OtherKind",
                                                    .others = {{"B", 2, 1, {1, -1}}},
                                                    .target = At(1, -1),
                                                    .board = {"A 1 (1,-1) at (1,-1)", "B 1 (0,-1) at (0,-1)"},
                                                    .stored = {"A 1 (1,-1)", "B 1 (0,-1)"},
                                                    .walk = "1000 1000 1"},
                                           DropCase{.name = "OtherLevel",
                                                    .others = {{"B", 1, 2, {1, -1}}},
                                                    .target = At(1, -1),
                                                    .board = {"A 1 (1,-1) at (1,-1)", "B 2 (0,-1) at (0,-1)"},
                                                    .stored = {"A 1 (1,-1)", "B 2 (0,-1)"},
                                                    .walk = "1000 1000 1"},
                                           DropCase{.name = "OwnCell",
                                                    .others = {{"B", 2, 1, {1, -1}}},
                                                    .target = At(0, -1),
                                                    .board = {"A 1 (0,-1) at (0,-1)", "B 1 (1,-1) at (1,-1)"},
                                                    .stored = {"A 1 (0,-1)", "B 1 (1,-1)"},
                                                    .walk = "1000 1000 1"},
                                           DropCase{.name = "Water",
                                                    .target = kWater,
                                                    .board = {"A 1 (0,-1) at (0,-1)"},
                                                    .stored = {"A 1 (0,-1)"},
                                                    .walk = "1000 1 1"},
                                           DropCase{.name = "Sky",
                                                    .target = kSky,
                                                    .board = {"A 1 (0,-1) at (0,-1)"},
                                                    .stored = {"A 1 (0,-1)"},
                                                    .walk = "1000 1 1"}),
                         [](const auto& p) { return p.param.name; });

// Equal kind and level normally merge, but level 5 units do not, so the drop falls through to the
// swap: both keep level 5 and trade cells.
TEST_F(DragFixture, TwoLevelFiveUnitsSwapInsteadOfMerging) {
  Island(SmallIsland());
  Army({{"A", 1, 5, {0, -1}}, {"B", 1, 5, {1, -1}}});
  PollDrag(DragPoller::Mode::Editor);
  DragAndDrop(At(0, -1), At(1, -1));
  EXPECT_EQ(Board(), (Strings{"A 5 (1,-1) at (1,-1)", "B 5 (0,-1) at (0,-1)"}));
}

// ---- The editor's release.

TEST_F(DragFixture, TheEditorReleasePreviewsNothingMovesClearsTurnsButtonsOnAndCleansInThisOrder) {
  Island(SmallIsland());
  Army({{"A", 1, 1, {0, -1}}, {"B", 2, 1, {2, -1}}});
  PollDrag(DragPoller::Mode::Editor);
  RecordDragMessages();
  // Held for longer, moving over two cells: the buttons go off once.
  const int finger = Press(Cell(0, -1));
  // The delays 6, 8 and 10 act in frames 7, 9 and 11, and the release in frame 13. The drag has
  // started in frame 5, so frames 5 and 6 still report the unit's own cell.
  Move(finger, Cell(1, -1), 6);
  Move(finger, Cell(1, -2), 8);
  Move(finger, Cell(1, -1), 10);
  Release(finger, 12);
  te.Step(13);
  // From frame 5 to frame 13 there is one AfterMergeUnitInfo per frame, nine in all, but a single
  // DisableBtn false. The closing messages read A (1,-1), so the move is done before they are
  // sent.
  EXPECT_EQ(TakePublished(), (Strings{
                                 "DisableBtn false [A (0,-1)]",
                                 "AfterMergeUnitInfo A [A (0,-1)]",  // frame 5: over its own cell
                                 "AfterMergeUnitInfo A [A lifted]",
                                 "AfterMergeUnitInfo null [A lifted]",  // frame 7: over (1,-1)
                                 "AfterMergeUnitInfo null [A lifted]",
                                 "AfterMergeUnitInfo null [A lifted]",  // frame 9: over the forest
                                 "AfterMergeUnitInfo null [A lifted]",
                                 "AfterMergeUnitInfo null [A lifted]",  // frame 11: over (1,-1)
                                 "AfterMergeUnitInfo null [A lifted]",
                                 "AfterMergeUnitInfo null [A lifted]",  // frame 13: the release
                                 "ClearProvisionalData false false [A (1,-1)]",
                                 "DisableBtn true [A (1,-1)]",
                             }));
  // The last message above still named A as picked, so the pick is dropped after the messages have
  // gone out. Listeners can thus read the picked unit while they handle the release.
  EXPECT_EQ(Picked(), "-");
  EXPECT_FALSE(DragManager::isDragging);
  EXPECT_FALSE(DragManager::isSend);
}

struct ReleaseCase {
  std::string name;
  std::vector<UnitSpec> army = {};
  Spot press = {};
  // 0 keeps the pointer where it was pressed, and `to` is then ignored.
  int moveFrame = 0;
  Spot to = {};
  // The default is a tap: two frames held, 0.2 s, well before the drag that would start in frame
  // 5. The cases that drag release in frame 7.
  int releaseFrame = 3;
  // What the release frame publishes.
  Strings released = {};
  Strings board = {};
};
void PrintTo(const ReleaseCase& c, std::ostream* os) {
  *os << c.name;
}

class EditorReleaseTest : public DragFixture, public ::testing::WithParamInterface<ReleaseCase> {};

// Runs the gesture up to the release, throws away what was published so far and compares the
// messages of the release frame alone, in order.
TEST_P(EditorReleaseTest, TheReleaseBranchSendsTheGesturesMessages) {
  const ReleaseCase& c = GetParam();
  Island(SmallIsland());
  Army(c.army);
  PollDrag(DragPoller::Mode::Editor);
  // With true the record also holds messages such as LongClick and CardToUnitModel, which the
  // tests that call it without an argument do not list.
  RecordDragMessages(true);
  GestureUntilRelease(c.press, c.moveFrame, c.to, c.releaseFrame);
  TakePublished();
  te.Step();
  EXPECT_EQ(TakePublished(), c.released);
  // A tapped unit is still on the board here although UnitLineDown was published: nothing in this
  // test removes it. Just the pick is gone.
  EXPECT_EQ(Board(), c.board);
  EXPECT_EQ(Picked(), "-");
  EXPECT_TRUE(Marks().empty());
  // Checked for all cases, because several of them release with no unit, no cell or nothing at all
  // under the pointer.
  EXPECT_EQ(te.Logs().Count(engine::LogLevel::Error), 0);
}

// Leaves (1,-1) free between the two units, so the same army serves taps on a free cell, drags to
// one and card drops. The second unit also keeps A from being the last, which the editor refuses
// to take off.
const std::vector<UnitSpec> kTwo = {{"A", 1, 1, {0, -1}}, {"B", 2, 1, {2, -1}}};
// Board entries do not print the kind, which is why the castle case, with kind 1016 for A, can
// expect this same list.
const Strings kTwoAtHome = {"A 1 (0,-1) at (0,-1)", "B 1 (2,-1) at (2,-1)"};

// CardToUnitModel tells whether the release is over the strip. The first flag of
// ClearProvisionalData is true for that and for a gesture that began as a card, wherever it ends.
// UnitTransform carries true after a real drag and false after a short press. Releasing in frame 4
// still counts as a tap, since the drag starts in frame 5.
INSTANTIATE_TEST_SUITE_P(
    Releases, EditorReleaseTest,
    ::testing::Values(
        ReleaseCase{.name = "TapLinesTheUnitDown",
                    .army = kTwo,
                    .press = At(0, -1),
                    .releaseFrame = 3,
                    .released = {"CardToUnitModel false", "AfterMergeUnitInfo null [A (0,-1)]", "UnitLineDown A",
                                 "ClearProvisionalData false false [-]", "DisableBtn true [-]"},
                    .board = kTwoAtHome},
        ReleaseCase{.name = "TapInTheFrameBeforeTheDragStillLinesDown",
                    .army = kTwo,
                    .press = At(0, -1),
                    .releaseFrame = 4,
                    .released = {"CardToUnitModel false", "AfterMergeUnitInfo null [A (0,-1)]", "UnitLineDown A",
                                 "ClearProvisionalData false false [-]", "DisableBtn true [-]"},
                    .board = kTwoAtHome},
        ReleaseCase{.name = "TapOnTheLastUnitKeepsIt",
                    .army = {{"A", 1, 1, {0, -1}}},
                    .press = At(0, -1),
                    .released = {"CardToUnitModel false", "AfterMergeUnitInfo null [A (0,-1)]",
                                 "ClearProvisionalData false true [A (0,-1)]", "DisableBtn true [A (0,-1)]"},
                    .board = {"A 1 (0,-1) at (0,-1)"}},
        ReleaseCase{.name = "TapOnAFreeCellLinesDownNoUnit",
                    .army = kTwo,
                    .press = At(1, -1),
                    .released = {"CardToUnitModel false", "AfterMergeUnitInfo null [-]", "UnitLineDown null",
                                 "ClearProvisionalData false false [-]", "DisableBtn true [-]"},
                    .board = kTwoAtHome},
        // A press on a button of the UI picks nothing behind it: it releases like one on a free cell.
        ReleaseCase{.name = "TapOnAButtonAboveAUnitLinesNothingDown",
                    .army = kTwo,
                    .press = UnderButton(0, -1),
                    .released = {"CardToUnitModel false", "AfterMergeUnitInfo null [-]", "UnitLineDown null",
                                 "ClearProvisionalData false false [-]", "DisableBtn true [-]"},
                    .board = kTwoAtHome},
        ReleaseCase{.name = "DragOverTheStripMakesACard",
                    .army = kTwo,
                    .press = At(0, -1),
                    .moveFrame = 6,
                    .to = kStrip,
                    .releaseFrame = 7,
                    // Over the strip the unit hangs above the water behind it; the editor takes it.
                    .released = {"LongClick A", "CardToUnitModel true", "AfterMergeUnitInfo null [A off]",
                                 "UnitTransform true [A off]", "ClearProvisionalData true false [A off]",
                                 "DisableBtn true [A off]"},
                    .board = {"A 1 (0,-1) at off", "B 1 (2,-1) at (2,-1)"}},
        ReleaseCase{
            .name = "ShortPressReleasedOverTheStripMakesACard",
            .army = kTwo,
            .press = At(0, -1),
            .moveFrame = 2,
            .to = kStrip,
            .releaseFrame = 3,
            .released = {"CardToUnitModel true", "AfterMergeUnitInfo null [A (0,-1)]", "UnitTransform false [A (0,-1)]",
                         "ClearProvisionalData true false [A (0,-1)]", "DisableBtn true [A (0,-1)]"},
            .board = kTwoAtHome},
        ReleaseCase{.name = "TheLastUnitOverTheStripGoesBack",
                    .army = {{"A", 1, 1, {0, -1}}},
                    .press = At(0, -1),
                    .moveFrame = 6,
                    .to = kStrip,
                    .releaseFrame = 7,
                    .released = {"LongClick A", "CardToUnitModel true", "AfterMergeUnitInfo null [A off]",
                                 "ClearProvisionalData true true [A (0,-1)]", "DisableBtn true [A (0,-1)]"},
                    .board = {"A 1 (0,-1) at (0,-1)"}},
        ReleaseCase{.name = "TheCastleOverTheStripGoesBack",
                    .army = {{"A", 1016, 1, {0, -1}}, {"B", 2, 1, {2, -1}}},
                    .press = At(0, -1),
                    .moveFrame = 6,
                    .to = kStrip,
                    .releaseFrame = 7,
                    .released = {"LongClick A", "CardToUnitModel true", "AfterMergeUnitInfo null [A off]",
                                 "ClearProvisionalData true false [A (0,-1)]", "DisableBtn true [A (0,-1)]"},
                    .board = kTwoAtHome},
        // A release over nothing ends the drag like one over a cell that takes nothing.
        ReleaseCase{.name = "DragReleasedInTheSkyGoesBack",
                    .army = kTwo,
                    .press = At(0, -1),
                    .moveFrame = 6,
                    .to = kSky,
                    .releaseFrame = 7,
                    .released = {"LongClick A", "CardToUnitModel false", "AfterMergeUnitInfo null [A lifted]",
                                 "ClearProvisionalData false false [A (0,-1)]", "DisableBtn true [A (0,-1)]"},
                    .board = kTwoAtHome},
        // No unit picked: the strip test is skipped.
        ReleaseCase{.name = "NoUnitReleasedOverTheStrip",
                    .army = kTwo,
                    .press = At(1, -1),
                    .moveFrame = 6,
                    .to = kStrip,
                    .releaseFrame = 7,
                    .released = {"CardToUnitModel true", "AfterMergeUnitInfo null [-]",
                                 "ClearProvisionalData true false [-]", "DisableBtn true [-]"},
                    .board = kTwoAtHome},
        ReleaseCase{.name = "CardDroppedOnTheBoard",
                    .army = kTwo,
                    .press = kStrip,
                    .moveFrame = 2,
                    .to = At(1, -1),
                    .releaseFrame = 3,
                    .released = {"CardToUnitModel false", "AfterMergeUnitInfo null [-]", "DrayCardLineup (1,-1) false",
                                 "ClearProvisionalData true false [-]", "DisableBtn true [-]"},
                    .board = kTwoAtHome},
        ReleaseCase{.name = "CardDroppedOnTheStrip",
                    .army = kTwo,
                    .press = kStrip,
                    .releaseFrame = 3,
                    .released = {"CardToUnitModel true", "AfterMergeUnitInfo null [-]", "DrayCardLineup null true",
                                 "MergeCard", "ClearProvisionalData true false [-]", "DisableBtn true [-]"},
                    .board = kTwoAtHome},
        ReleaseCase{.name = "CardDroppedInTheSky",
                    .army = kTwo,
                    .press = kStrip,
                    .moveFrame = 2,
                    .to = kSky,
                    .releaseFrame = 3,
                    .released = {"CardToUnitModel false", "AfterMergeUnitInfo null [-]", "DrayCardLineup null false",
                                 "ClearProvisionalData true false [-]", "DisableBtn true [-]"},
                    .board = kTwoAtHome}),
    [](const auto& p) { return p.param.name; });

// A gesture that begins on the strip belongs to a card: it reports the cell under the pointer in
// each frame and marks it, but never picks the unit standing there.
TEST_F(DragFixture, ACardGestureTracksTheBoardUnderThePointerAndPicksNothing) {
  Island(SmallIsland());
  Army({{"A", 1, 1, {0, -1}}, {"B", 2, 1, {2, -1}}});
  PollDrag(DragPoller::Mode::Editor);
  RecordDragMessages(true);
  const int finger = Press(StripPoint());
  // The delays 1, 2 and 3 act in frames 2, 3 and 4, so four steps show the strip, a free cell, B's
  // cell and the forest for one frame each.
  Move(finger, Cell(1, -1), 1);
  Move(finger, Cell(2, -1), 2);
  Move(finger, Cell(1, -2), 3);
  te.Step(4);
  // Set by a press that began on the strip. It stays set after the pointer has left the strip,
  // which is what separates this gesture from a press on the board.
  EXPECT_TRUE(DragManager::operationType);
  EXPECT_EQ(Picked(), "-");
  // Three messages per frame. UpdateUnitModelPoint carries the cell under the pointer, "-" if
  // there is none, and whether the pointer is over the strip. Over B the preview names B even
  // though no unit is picked.
  EXPECT_EQ(TakePublished(), (Strings{
                                 "CardToUnitModel true",  // frame 1, over the strip (water behind it)
                                 "AfterMergeUnitInfo null [-]",
                                 "UpdateUnitModelPoint - true",
                                 "CardToUnitModel false",  // frame 2
                                 "AfterMergeUnitInfo null [-]",
                                 "UpdateUnitModelPoint (1,-1) false",
                                 "CardToUnitModel false",  // frame 3: over B
                                 "AfterMergeUnitInfo B [-]",
                                 "UpdateUnitModelPoint (2,-1) false",
                                 "CardToUnitModel false",  // frame 4: over the forest
                                 "AfterMergeUnitInfo null [-]",
                                 "UpdateUnitModelPoint (1,-2) false",
                             }));
  // The marks of the cells passed in frames 2 and 3 are gone, and no cell is yellow because
  // nothing was picked.
  EXPECT_EQ(Marks(), (Strings{"(1,-2) red"}));
  EXPECT_EQ(Board(), (Strings{"A 1 (0,-1) at (0,-1)", "B 1 (2,-1) at (2,-1)"}));
  Release(finger);
  te.Step();
  EXPECT_TRUE(Marks().empty());
}

// ---- Marks, hints and the preview while a unit is dragged.

TEST_F(DragFixture, CellMarksShowThePickedCellYellowTheTargetGreenAForestRed) {
  Island(SmallIsland());
  Army({{"A", 1, 1, {0, -1}}, {"B", 2, 1, {2, -1}}});
  PollDrag(DragPoller::Mode::Editor);
  const int finger = Press(Cell(0, -1));
  te.Step();
  // The picked cell is marked in the press frame itself, four frames before the drag starts.
  EXPECT_EQ(Marks(), (Strings{"(0,-1) yellow"}));
  // Runs frames 2 to 5, so the drag is under way before the first target is tried.
  te.Step(4);
  struct Step {
    Vector2Int over;
    Strings marks;
  };
  // The steps build on one another: the last one expects the green mark that the step before it
  // left on (2,-1), so they cannot be reordered freely.
  const std::vector<Step> steps = {
      {{1, -1}, {"(0,-1) yellow", "(1,-1) green"}},
      {{1, -2}, {"(0,-1) yellow", "(1,-2) red"}},
      {{2, -1}, {"(0,-1) yellow", "(2,-1) green"}},
      // Back over its own cell the last target stays marked.
      {{0, -1}, {"(0,-1) yellow", "(2,-1) green"}},
  };
  for (const Step& s : steps) {
    // Moved without a delay and followed by one frame, so the marks are read right after the first
    // frame over the new cell.
    Move(finger, Cell(s.over));
    te.Step();
    EXPECT_EQ(Marks(), s.marks) << "over " << Text(s.over);
  }
  Release(finger);
  te.Step();
  EXPECT_TRUE(Marks().empty());
}

struct HintCase {
  std::string name;
  // Needs at least two units, because the test moves the pointer to the second one's cell.
  std::vector<UnitSpec> army = {};  // the first is dragged
  Strings hints = {};
  // Merge previews published while it is dragged over B's cell.
  int previews = 0;
};
void PrintTo(const HintCase& c, std::ostream* os) {
  *os << c.name;
}

class MergeHintTest : public DragFixture, public ::testing::WithParamInterface<HintCase> {};

// Follows the hints through one drag: placed when it starts, unchanged while the pointer moves,
// destroyed on release. On the way it counts the previews published over the second unit.
TEST_P(MergeHintTest, EveryOtherLinedUpUnitOfTheDraggedKindAndLevelShowsAHint) {
  const HintCase& c = GetParam();
  Island(SmallIsland());
  Army(c.army);
  PollDrag(DragPoller::Mode::Editor);
  RecordDragMessages();
  const int finger = Press(Cell(c.army.front().cell));
  // The fifth frame is the one that starts the drag, and the hints are placed in it.
  te.Step(5);
  EXPECT_EQ(Hints(), c.hints);
  for (const auto& hint : DragManager::highLightList) {
    EXPECT_EQ(hint->Name(), "ArmSynthesis_effect(Clone)");
    // A zero local position puts the hint at the origin of the cell that is its parent.
    EXPECT_EQ(hint->GetTransform().LocalPosition(), engine::Vector3{});
  }
  // Drops the messages from the start of the drag, so that the count below covers just the frames
  // over the second unit.
  TakePublished();
  Move(finger, Cell(c.army[1].cell));
  te.Step(3);
  EXPECT_EQ(Hints(), c.hints) << "placed once per drag";
  int previews = 0;
  // Adds 1 for a line that begins with the text and 0 otherwise. Three frames over B should give
  // three such lines where a preview is shown.
  for (const std::string& line : TakePublished()) previews += line.rfind("AfterMergeUnitInfo B", 0) == 0;
  EXPECT_EQ(previews, c.previews);

  // A copy of the references, since the release empties the manager's list. The references turn
  // false once their objects are destroyed, which tells destroyed hints from merely forgotten
  // ones.
  const std::vector<engine::Ref<engine::SceneObject>> placed = DragManager::highLightList;
  Release(finger);
  te.Step();
  EXPECT_TRUE(DragManager::highLightList.empty());
  for (const auto& hint : placed) EXPECT_FALSE(hint) << "destroyed";
}

// In the first case A looks for kind 1 and level 3: B and C match, D fails on kind, E on level,
// and A gets no hint itself. The second case shows that a preview does not need an equal unit, as
// B of another kind is still named in all three frames.
INSTANTIATE_TEST_SUITE_P(Hints, MergeHintTest,
                         ::testing::Values(HintCase{.name = "EqualLevelThreeUnits",
                                                    .army = {{"A", 1, 3, {0, -1}},
                                                             {"B", 1, 3, {1, -1}},
                                                             {"C", 1, 3, {2, -2}},
                                                             {"D", 2, 3, {2, -1}},
                                                             {"E", 1, 2, {0, -2}}},
                                                    .hints = {"(1,-1)", "(2,-2)"},
                                                    .previews = 3},
                                           HintCase{.name = "NoEqualUnit",
                                                    .army = {{"A", 1, 1, {0, -1}}, {"B", 2, 1, {1, -1}}},
                                                    .previews = 3},
                                           HintCase{.name = "LevelFiveShowsNoHintAndNoPreview",
                                                    .army = {{"A", 1, 5, {0, -1}}, {"B", 1, 5, {1, -1}}}}),
                         [](const auto& p) { return p.param.name; });

// ---- The lobby.

struct LobbyCase {
  std::string name;
  std::vector<UnitSpec> army = {};
  Spot press = {};
  int moveFrame = 0;
  Spot to = {};
  int releaseFrame = 3;
  // Plays the gesture with the mouse button instead of a touch; the frame numbers mean the same in
  // both.
  bool mouse = false;
  // The messages of the whole gesture, in contrast to ReleaseCase, which keeps just those of the
  // release frame.
  Strings published = {};
  Strings board = {};
};
void PrintTo(const LobbyCase& c, std::ostream* os) {
  *os << c.name;
}

class LobbyTest : public DragFixture, public ::testing::WithParamInterface<LobbyCase> {};

// Plays the gesture by touch or mouse from the press to the release and compares everything
// published on the way, then checks that the board is right and no pick or mark is left.
TEST_P(LobbyTest, TheLobbyMovesSwapsAndMergesAndFreezesWhileAUnitIsPicked) {
  const LobbyCase& c = GetParam();
  Island(SmallIsland());
  Army(c.army);
  PollDrag(DragPoller::Mode::Lobby);
  RecordDragMessages();
  if (c.mouse) {
    te.Input().MoveMouse(Point(c.press));
    te.Input().PressButton(0);
    // The same shift from frame number to delay as in GestureUntilRelease(): frame 6 becomes delay
    // 5. A single Step call can run all frames here because the messages are not split at the
    // release.
    if (c.moveFrame > 0) te.Input().MoveMouse(Point(c.to), c.moveFrame - 1);
    te.Input().ReleaseButton(0, c.releaseFrame - 1);
    te.Step(c.releaseFrame);
  } else {
    GestureUntilRelease(c.press, c.moveFrame, c.to, c.releaseFrame);
    te.Step();
  }
  EXPECT_EQ(TakePublished(), c.published);
  EXPECT_EQ(Board(), c.board);
  EXPECT_EQ(Picked(), "-");
  EXPECT_TRUE(Marks().empty());
}

// LobbyDrayUnit true is sent when a unit gets picked, before any drag, so even a tap freezes the
// lobby while held. The matching false is sent on release in all cases, also when nothing was
// picked. A tap takes no unit off the board here, unlike in the editor.
INSTANTIATE_TEST_SUITE_P(
    Lobby, LobbyTest,
    ::testing::Values(LobbyCase{.name = "DragToAFreeCell",
                                .army = kTwo,
                                .press = At(0, -1),
                                .moveFrame = 6,
                                .to = At(1, -1),
                                .releaseFrame = 7,
                                .published = {"LobbyDrayUnit true [A (0,-1)]", "AfterMergeUnitInfo A [A (0,-1)]",
                                              "AfterMergeUnitInfo null [A lifted]",
                                              "AfterMergeUnitInfo null [A lifted]",
                                              "AfterMergeUnitInfo null [A lifted]", "LobbyDrayUnit false [A (1,-1)]"},
                                .board = {"A 1 (1,-1) at (1,-1)", "B 1 (2,-1) at (2,-1)"}},
                      LobbyCase{.name = "MouseDragOntoAnEqualUnitMerges",
                                .army = {{"A", 1, 1, {0, -1}}, {"B", 1, 1, {1, -1}}},
                                .press = At(0, -1),
                                .moveFrame = 6,
                                .to = At(1, -1),
                                .releaseFrame = 7,
                                .mouse = true,
                                .published = {"LobbyDrayUnit true [A (0,-1)]", "AfterMergeUnitInfo A [A (0,-1)]",
                                              "AfterMergeUnitInfo B [A lifted]", "AfterMergeUnitInfo null [A lifted]",
                                              // The merged-away unit's model is back in its pool until Clean.
                                              "LobbyDrayUnit false [A off]"},
                                .board = {"B 2 (1,-1) at (1,-1)"}},
                      LobbyCase{.name = "TapOnAUnitOnlyFreezesWhileHeld",
                                .army = kTwo,
                                .press = At(0, -1),
                                .published = {"LobbyDrayUnit true [A (0,-1)]", "AfterMergeUnitInfo null [A (0,-1)]",
                                              "LobbyDrayUnit false [A (0,-1)]"},
                                .board = kTwoAtHome},
                      LobbyCase{.name = "PressOnAButtonAboveAUnitFreezesNothing",
                                .army = kTwo,
                                .press = UnderButton(0, -1),
                                .moveFrame = 6,
                                .to = At(1, -1),
                                .releaseFrame = 7,
                                .published = {"AfterMergeUnitInfo null [-]", "LobbyDrayUnit false [-]"},
                                .board = kTwoAtHome},
                      LobbyCase{.name = "TapWithoutAUnitFreezesNothing",
                                .army = kTwo,
                                .press = At(1, -1),
                                .published = {"AfterMergeUnitInfo null [-]", "LobbyDrayUnit false [-]"},
                                .board = kTwoAtHome},
                      // Released over nothing: back, and the lobby is freed.
                      LobbyCase{.name = "DragReleasedInTheSky",
                                .army = kTwo,
                                .press = At(0, -1),
                                .moveFrame = 6,
                                .to = kSky,
                                .releaseFrame = 7,
                                .published = {"LobbyDrayUnit true [A (0,-1)]", "AfterMergeUnitInfo A [A (0,-1)]",
                                              "AfterMergeUnitInfo null [A lifted]", "LobbyDrayUnit false [A (0,-1)]"},
                                .board = kTwoAtHome}),
    [](const auto& p) { return p.param.name; });

// Leaves with the finger still down, so no release ever ends the drag. The two calls have to do
// what the release would have done: bring the unit home, clear the marks and drop the pick.
TEST_F(DragFixture, LeavingTheLobbyMidDragPutsTheUnitBackAndForgetsIt) {
  Island(SmallIsland());
  Army(kTwo);
  PollDrag(DragPoller::Mode::Lobby);
  const int finger = Press(Cell(0, -1));
  // Delay 6 acts in frame 7, the last one stepped. The drag has been running since frame 5, so the
  // unit is lifted and the target cell marked.
  Move(finger, Cell(1, -1), 6);
  te.Step(7);
  // Asserted and not just expected: without a drag in progress the checks after leaving would pass
  // for the wrong reason.
  ASSERT_EQ(Picked(), "A lifted");
  ASSERT_EQ(Marks(), (Strings{"(0,-1) yellow", "(1,-1) green"}));
  // What the lobby state does on leaving, before it stops polling.
  PollDrag(DragPoller::Mode::Off);
  // Called with no target while the unit is still the picked one. Clean() has to come second,
  // because it ends the gesture and nothing would be left to put back.
  DragManager::ChangeDrayUnit(nullptr);
  DragManager::Clean();
  EXPECT_EQ(Board(), kTwoAtHome);
  EXPECT_EQ(Picked(), "-");
  EXPECT_TRUE(Marks().empty());
  EXPECT_FALSE(DragManager::isDragging);
}

// ---- The strip test and the screen conversion.

struct StripCase {
  std::string name;
  float x = 0;  // screen x; y is the screen's middle
  bool over = false;
};
void PrintTo(const StripCase& c, std::ostream* os) {
  *os << c.name;
}

class StripTest : public DragFixture, public ::testing::WithParamInterface<StripCase> {};

// Asks the manager directly, with no poller running, whether a press at the given x counts as one
// on the strip. The cases at 779.5 and 780.5 sit half a pixel to either side of the edge.
TEST_P(StripTest, OnlyTheLeftEdgeOfTheStripCounts) {
  const StripCase& c = GetParam();
  Island(SmallIsland());
  // Without a poller the test has to hand the manager its strip before asking.
  DragManager::drayScope = strip;
  Press({c.x, engine::platform::Screen::Height() / 2.f});
  // The scripted press reaches the input state when a frame runs, so the question has to come
  // after a step.
  te.Step();
  EXPECT_EQ(DragManager::MouseInitClickPosition(), c.over);
}

// The strip covers x from 780 to 1080 of the 1080-pixel screen.
INSTANTIATE_TEST_SUITE_P(Strip, StripTest,
                         ::testing::Values(StripCase{.name = "LeftOfTheStrip", .x = 779.5f, .over = false},
                                           StripCase{.name = "OnItsLeftEdge", .x = 780.5f, .over = true},
                                           StripCase{.name = "InTheMiddle", .x = 930, .over = true},
                                           StripCase{.name = "FarLeft", .x = 10, .over = false}),
                         [](const auto& p) { return p.param.name; });

// The same press as on a real strip, but the manager was given none: the answer has to be false
// and not a failed access.
TEST_F(DragFixture, WithoutAStripNothingIsOverIt) {
  Island(SmallIsland());
  Press(StripPoint());
  te.Step();
  EXPECT_FALSE(DragManager::MouseInitClickPosition());
}

TEST_F(DragFixture, AWorldPointLandsInTheRectanglesSpaceLifted200OffTheStrip) {
  Island(SmallIsland());
  // The world point the main camera shows at the strip's centre lands on the strip's pivot.
  const engine::Vector3 point = mainCamera->ScreenToWorld(
      {engine::platform::Screen::Width() - kStripWidth / 2, engine::platform::Screen::Height() / 2.f, 10.f});
  // This flag alone changes between the two conversions, so the difference in y, 0 against 200,
  // comes from it and not from the point.
  DragManager::inDrayScope = true;
  const Vector2 on = DragManager::WorldPointToScreenPoint(strip.Get(), point);
  EXPECT_NEAR(on.x, 0.f, 0.05f);
  EXPECT_NEAR(on.y, 0.f, 0.05f);
  DragManager::inDrayScope = false;
  const Vector2 off = DragManager::WorldPointToScreenPoint(strip.Get(), point);
  EXPECT_NEAR(off.x, 0.f, 0.05f);
  EXPECT_NEAR(off.y, 200.f, 0.05f);
}

// Changes one property at a time against a unit with id 1, kind 2, level 3 and the friendly camp,
// so a wrong answer points to the property that was not compared.
TEST_F(DragFixture, UnitIsSameWantsOtherIdsAndTheSameCampKindAndLevel) {
  using EasyBattleSystem::Data::UnitData;
  auto make = [](int id, int kind, int lv, EmCampType camp) {
    UnitData d;
    d.SetUniqueID(id);
    d.SetBaseID(kind);
    d.SetLv(lv);
    d.SetCampType(camp);
    return d;
  };
  const UnitData a = make(1, 2, 3, EmCampType::Friend);
  // The unique_ptr gives the temporary an address to pass. It lives until the end of the full
  // expression, so the pointer is valid during the call.
  EXPECT_TRUE(DragManager::UnitIsSame(&a, std::make_unique<UnitData>(make(2, 2, 3, EmCampType::Friend)).get()));
  // Same kind, level and camp but also the same id: a unit must not count as its own merge
  // partner.
  EXPECT_FALSE(DragManager::UnitIsSame(&a, &a));
  // All three carry id 2, so the id cannot be the reason for the refusal. They differ from the
  // first unit in kind, level and camp respectively.
  for (const UnitData& b :
       {make(2, 3, 3, EmCampType::Friend), make(2, 2, 4, EmCampType::Friend), make(2, 2, 3, EmCampType::Enemy)})
    EXPECT_FALSE(DragManager::UnitIsSame(&a, &b));
  // A missing second unit is an accepted argument and simply does not match.
  EXPECT_FALSE(DragManager::UnitIsSame(&a, nullptr));
}

// ---- Before the level exists.

TEST(DragManagerWithoutLevel, PollsBeforeTheGameSceneDoNothingAndLogNothing) {
  // A bare engine without the fixture: no island, army or strip is set up, so the polls find
  // nothing of the level to work with.
  engine::test::TestEngine te(leveltest::ShippedAssets(kFrame));
  engine::Ref<DragPoller> poller = engine::MakeRef(te.Create("Poller")->AddComponent<DragPoller>());
  // One poller goes through both modes in the same engine, so the second mode also starts from
  // whatever the first left behind.
  for (const DragPoller::Mode mode : {DragPoller::Mode::Editor, DragPoller::Mode::Lobby}) {
    poller->mode = mode;
    te.Input().Hold({540, 960}, 6);
    // The x of 900 lies where the strip would be, between 780 and 1080, so the polls also see a
    // pointer there while no strip exists.
    te.Input().Tap({900, 960}, 8);
    EXPECT_NO_THROW(te.Step(12));
    EXPECT_EQ(DragManager::CurrentDrayUnitView(), nullptr);
    EXPECT_FALSE(DragManager::isDragging);
  }
  // Neither count can be negative, so a sum of zero means no error and no exception was logged in
  // either mode.
  EXPECT_EQ(te.Logs().Count(engine::LogLevel::Error) + te.Logs().Count(engine::LogLevel::Exception), 0);
}

}  // namespace
}  // namespace islandtest
