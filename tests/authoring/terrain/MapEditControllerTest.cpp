/*
 * Drives a hex map controller through simulated key presses and direct calls, then inspects the
 * cells it leaves under a parent object and in its coordinate map. The fixture builds a template
 * with an image child, an empty parent and the controller wired to both. Each press of Space
 * clones the template into a full grid, and the first one also colours some neighbours red.
 */
#include "tools/authoring/terrain/MapEditController.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/input/KeyCode.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/authoring/support/AuthoringFixture.h"

namespace authoring_test {
namespace {

class MapEditControllerTest : public AuthoringTest {
 protected:
  // The controller reads the cell size from the template's image child, so that child needs a
  // RectTransform; the reference cast throws std::bad_cast if it has none.
  MapEditControllerTest() {
    hex = engine->Create("Hex");
    auto image = engine::SceneObject::Create("Image", engine::Ref<engine::Transform>(&hex->GetTransform()), true);
    image->AddComponent<engine::ui::Image>();
    dynamic_cast<engine::ui::RectTransform&>(image->GetTransform()).SetSizeDelta({80, 120});
    grid = engine->Create("Grid");
    controller = &engine->Create("Controller")->AddComponent<MapEditController>();
    controller->hexPerfab = hex;
    controller->hexParent = engine::Ref<engine::Transform>(&grid->GetTransform());
  }

  void PressSpace() {
    engine->Input().TapKey(engine::KeyCode::Space);
    engine->Step(2);
  }
  // Expects the image on the first child, as in the fixture's template; a cell without one is not
  // handled.
  static engine::Color ImageColour(const engine::SceneObject& cell) {
    return cell.GetTransform().GetChild(0).GetSceneObject().GetComponent<engine::ui::Image>()->color;
  }

  engine::Ref<engine::SceneObject> hex;
  engine::Ref<engine::SceneObject> grid;
  MapEditController* controller = nullptr;
};

TEST_F(MapEditControllerTest, SpaceBuildsTheNamedGridAndMarksTheNeighboursOfOneZero) {
  engine->Step(3);
  // Frames without a key press build nothing and leave neighbors unset.
  EXPECT_EQ(grid->GetTransform().ChildCount(), 0);
  EXPECT_FALSE(controller->neighbors);

  PressSpace();
  // Columns 0 to 9 times rows 0 to 10 give 110 cells.
  ASSERT_EQ(grid->GetTransform().ChildCount(), 110);
  ASSERT_EQ(controller->lineUpHexObjs.size(), 110u);
  const auto cell = controller->lineUpHexObjs.at({2, 3});
  EXPECT_EQ(cell->Name(), "2,3,-5");
  // Pointy layout of size 60 (half the 120-high image): q = 1, r = 3.
  const engine::Vector3 at = cell->GetTransform().LocalPosition();
  // x is sqrt(3) * (q + r / 2) * size = 1.7320508 * 2.5 * 60, about 259.8, and y is 1.5 * 3 * 60 =
  // 270.
  EXPECT_NEAR(at.x, 1.7320508 * 2.5 * 60, 1e-3);
  EXPECT_NEAR(at.y, 1.5 * 3 * 60, 1e-3);
  EXPECT_EQ(at.z, 0);
  EXPECT_EQ(controller->lineUpHexObjs.at({9, 10})->Name(), "9,10,-19");

  const std::set<std::string> red{"1,1,-2", "2,0,-2", "0,0,0", "0,1,-1"};
  ASSERT_TRUE(controller->neighbors);
  std::vector<std::string> marked;
  for (const auto& n : *controller->neighbors) marked.push_back(n->Name());
  // The order counts here: the list follows the offsets of an even row, and the two neighbours
  // that would lie in row -1 are left out.
  EXPECT_EQ(marked, (std::vector<std::string>{"1,1,-2", "2,0,-2", "0,0,0", "0,1,-1"}));
  for (const auto& [at2, obj] : controller->lineUpHexObjs) {
    const engine::Color expected = red.count(obj->Name()) ? engine::Color(1, 0, 0, 1) : engine::Color::White();
    EXPECT_EQ(ImageColour(*obj), expected) << obj->Name();
  }
  // The colour goes on the clones, never on the template they were made from.
  EXPECT_EQ(ImageColour(*hex), engine::Color::White());
}

TEST_F(MapEditControllerTest, ALaterPressBuildsAnotherGridAndMarksNothing) {
  PressSpace();
  const auto firstNeighbour = controller->lineUpHexObjs.at({1, 1});
  PressSpace();
  // The first 110 cells stay under the parent while their map entries are replaced by the new
  // ones.
  EXPECT_EQ(grid->GetTransform().ChildCount(), 220);
  EXPECT_EQ(controller->neighbors->size(), 4u);
  const auto secondNeighbour = controller->lineUpHexObjs.at({1, 1});
  EXPECT_NE(secondNeighbour, firstNeighbour);
  EXPECT_EQ(ImageColour(*secondNeighbour), engine::Color::White());
  EXPECT_EQ(ImageColour(*firstNeighbour), engine::Color(1, 0, 0, 1));
}

TEST_F(MapEditControllerTest, NeighboursOfAnOddRowUseTheOddOffsets) {
  // Fills the map by hand with a 3 by 3 block, so all six neighbours of the middle cell exist
  // without a key press.
  for (int x = 0; x < 3; ++x)
    for (int y = 0; y < 3; ++y) {
      auto o = engine->Create(std::to_string(x) + "," + std::to_string(y));
      engine::SceneObject::Create("Image", engine::Ref<engine::Transform>(&o->GetTransform()), true)
          ->AddComponent<engine::ui::Image>();
      controller->lineUpHexObjs[{x, y}] = o;
    }
  controller->FindNeighbors({1, 1});
  std::vector<std::string> marked;
  for (const auto& n : *controller->neighbors) marked.push_back(n->Name());
  // Against an even row, the cells in the rows above and below shift one column right: (1,1)
  // touches (2,2) and (1,2), where an even row would use the same column and the one before it.
  EXPECT_EQ(marked, (std::vector<std::string>{"2,2", "2,1", "2,0", "1,0", "0,1", "1,2"}));
}

TEST_F(MapEditControllerTest, ATemplateWithoutUiChildIsLoggedAndBuildsNothing) {
  controller->hexPerfab = engine->Create("Bare");
  PressSpace();
  EXPECT_EQ(grid->GetTransform().ChildCount(), 0);
  EXPECT_TRUE(Logs().ContainsSubstring(engine::LogLevel::Error, "no UI rectangle"));
}

}  // namespace
}  // namespace authoring_test
