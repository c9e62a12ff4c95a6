// The lobby's unit drag with the mouse in a real window (Xvfb): pressed on a unit's cell, held
// until it is picked, moved and released, the drag manager moves, merges or puts back the unit
// exactly as the scripted touch does, with the same messages on the way.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/platform/Screen.h"
#include "tests/desktop/support/WindowFixture.h"
#include "tests/game/IslandPointerFixture.h"

namespace desktoptest {
namespace {

using engine::Vector2;
using engine::Vector2Int;
using Strings = std::vector<std::string>;

struct Soldier {
  std::string name;
  int kind = 1;
  int lv = 1;
  Vector2Int cell{};
};

struct DragCase {
  const char* name;
  std::vector<Soldier> army;
  Vector2Int from;
  std::optional<Vector2Int> to;  // none: released in the sky
  Strings published;
  Strings board;
};
void PrintTo(const DragCase& c, std::ostream* os) {
  *os << c.name;
}

enum class Pointer { Scripted, Mouse };
void PrintTo(Pointer p, std::ostream* os) {
  *os << (p == Pointer::Mouse ? "Mouse" : "Scripted");
}

class LobbyDragWindowTest : public islandtest::IslandPointerFixture,
                            public ::testing::WithParamInterface<std::tuple<DragCase, Pointer>> {
 protected:
  void SetUp() override {
    IslandPointerFixture::SetUp();
    engine::platform::Screen::SetResolution(540, 960);
    if (std::get<1>(GetParam()) == Pointer::Mouse) {
      HEX_REQUIRE_DISPLAY();
      rig.emplace(te);
      std::string error;
      ASSERT_TRUE(rig->Open(error)) << error;
    }
  }
  void TearDown() override {
    rig.reset();
    IslandPointerFixture::TearDown();
  }

  // The centre of the window pixel the point lies in: where the window reports the pointer.
  static Vector2 Pixel(Vector2 p) { return {std::floor(p.x) + 0.5f, std::floor(p.y) + 0.5f}; }

  std::optional<WindowRig> rig;
};

// Pressed in frame 1, held until the pick (frame 5), at the target in frame 6, released in
// frame 7, one frame more.
TEST_P(LobbyDragWindowTest, TheMouseDragMovesTheUnitAsTheScriptedDragDoes) {
  const auto& [c, pointer] = GetParam();
  Island(islandtest::SmallIsland());
  for (const Soldier& s : c.army) LineUp(s.kind, s.lv, s.cell, s.name);
  PollDrag(islandtest::DragPoller::Mode::Lobby);
  RecordDragMessages();
  const Vector2 from = Pixel(CheckedCell(c.from));
  const Vector2 to = Pixel(c.to ? CheckedCell(*c.to) : CheckedSky());
  if (pointer == Pointer::Scripted) {
    const int finger = Press(from);
    Move(finger, to, 5);
    Release(finger, 6);
    te.Step(8);
  } else {
    rig->Press(from);
    rig->Frame(5);
    rig->Motion(to);
    rig->Frame();
    rig->Release(to);
    rig->Frame(2);
  }
  EXPECT_EQ(TakePublished(), c.published);
  EXPECT_EQ(Board(), c.board);
  EXPECT_EQ(Picked(), "-");
}

const std::vector<Soldier> kTwo = {{"A", 1, 1, {0, -1}}, {"B", 2, 1, {2, -1}}};

INSTANTIATE_TEST_SUITE_P(
    Drags, LobbyDragWindowTest,
    ::testing::Combine(
        ::testing::Values(
            DragCase{"ToAFreeCell",
                     kTwo,
                     {0, -1},
                     Vector2Int{1, -1},
                     {"LobbyDrayUnit true [A (0,-1)]", "AfterMergeUnitInfo A [A (0,-1)]",
                      "AfterMergeUnitInfo null [A lifted]", "AfterMergeUnitInfo null [A lifted]",
                      "AfterMergeUnitInfo null [A lifted]", "LobbyDrayUnit false [A (1,-1)]"},
                     {"A 1 (1,-1) at (1,-1)", "B 1 (2,-1) at (2,-1)"}},
            DragCase{"OntoAnEqualUnitMerges",
                     {{"A", 1, 1, {0, -1}}, {"B", 1, 1, {1, -1}}},
                     {0, -1},
                     Vector2Int{1, -1},
                     {"LobbyDrayUnit true [A (0,-1)]", "AfterMergeUnitInfo A [A (0,-1)]",
                      "AfterMergeUnitInfo B [A lifted]", "AfterMergeUnitInfo B [A lifted]",
                      "AfterMergeUnitInfo null [A lifted]",
                      // The merged-away unit's model is back in its pool.
                      "LobbyDrayUnit false [A off]"},
                     {"B 2 (1,-1) at (1,-1)"}},
            DragCase{"ReleasedInTheSkyGoesBack",
                     kTwo,
                     {0, -1},
                     std::nullopt,
                     {"LobbyDrayUnit true [A (0,-1)]", "AfterMergeUnitInfo A [A (0,-1)]",
                      "AfterMergeUnitInfo null [A lifted]", "LobbyDrayUnit false [A (0,-1)]"},
                     {"A 1 (0,-1) at (0,-1)", "B 1 (2,-1) at (2,-1)"}}),
        ::testing::Values(Pointer::Scripted, Pointer::Mouse)),
    [](const auto& p) {
      return std::string(std::get<0>(p.param).name) +
             (std::get<1>(p.param) == Pointer::Mouse ? "_Mouse" : "_Scripted");
    });

}  // namespace
}  // namespace desktoptest
