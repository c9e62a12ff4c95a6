// The island builder's tiles as a screenshot shows them: both islands built on the shipped tile
// template and materials, drawn by the software renderer and written as PNG; read back, the
// pixel at the projected centre of a tile's top is its camp material's colour.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/desktop/SoftwareRenderer.h"
#include "engine/platform/Screen.h"
#include "engine/test/TempFolder.h"
#include "tests/desktop/support/Pixels.h"
#include "tests/desktop/support/RenderFixture.h"
#include "tests/game/level/IslandFixture.h"

namespace desktoptest {
namespace {

using engine::Vector2Int;
using engine::Vector3;

class IslandScreenshotTest : public leveltest::IslandFixture {
 protected:
  IslandScreenshotTest() : renderer(SharedFonts()) { engine::platform::Screen::SetResolution(540, 960); }

  // A camera looking down at both islands from the player's side.
  engine::Camera& CameraOverIslands() {
    engine::Bounds all;
    bool first = true;
    for (const auto& [cell, view] : mapMgr->mapGridViews) {
      if (!view || !view->meshRenderer) continue;
      const engine::Bounds b = view->meshRenderer->WorldBounds();
      if (first)
        all = b;
      else
        all.Encapsulate(b);
      first = false;
    }
    auto o = te.Create("Camera");
    const float reach = std::max(all.extents.x, all.extents.z) * 2.2f + 2.0f;
    o->GetTransform().SetPosition(all.center + Vector3(0, reach, -reach * 0.6f));
    o->GetTransform().LookAt(all.center);
    engine::Camera& c = o->AddComponent<engine::Camera>();
    c.isMain = true;
    return c;
  }

  // Top centre of a cell's top tile.
  Vector3 TopOf(Vector2Int cell) {
    const MapGridView& view = View(cell);
    const engine::MeshRenderer& r = *view.meshRenderer;
    const engine::Bounds& b = r.GetBounds();
    return r.GetTransform().TransformPoint(b.center + Vector3(0, b.extents.y, 0));
  }
  static Rgb ColourOf(const MapGridView& view) {
    return Rgb::Of(view.meshRenderer->SharedMaterial()->colors.at("_Color"));
  }

  engine::desktop::SoftwareRenderer renderer;
};

TEST_F(IslandScreenshotTest, TileCentresHaveTheirTilesColours) {
  std::vector<UserUnitGridData> player;
  for (int y = -1; y >= -3; --y)
    for (int x = 0; x < 5; ++x) player.push_back(leveltest::PlayerCell(x, y, x == 2 && y == -2 ? 2 : 1));
  Build(player, {"1;0;,1;0;,2;0;,1;0;,1;0;", "1;0;,1;0;,1;0;,1;0;,1;0;"});
  const engine::Camera& camera = CameraOverIslands();
  te.Step();
  renderer.Draw();

  engine::test::TempFolder folder("island-shot");
  const std::filesystem::path file = folder.Path() / "island.png";
  std::string error;
  const auto image = WriteAndReadBack(renderer.Frame(), file, error);
  ASSERT_TRUE(image) << error;
  ASSERT_EQ(image->width, 540);
  ASSERT_EQ(image->height, 960);
  const auto pixel = [&](const Vector3& world) {
    const Vector3 s = camera.WorldToScreen(world);
    return PixelOf(*image, s.x, s.y);
  };

  for (const Vector2Int cell : {Vector2Int{0, -1}, Vector2Int{2, -2}, Vector2Int{4, -3}}) {
    SCOPED_TRACE(Text(cell));
    EXPECT_TRUE(Near(pixel(TopOf(cell)), ColourOf(View(cell))));
  }
  const Vector2Int enemyCell{2, 0};
  EXPECT_TRUE(Near(pixel(TopOf(enemyCell)), ColourOf(View(enemyCell))));
  EXPECT_FALSE(Near(ColourOf(View(enemyCell)), ColourOf(View({0, -1})), 8)) << "camps share a colour";
  EXPECT_GE(renderer.Stats().solids, 25);
}

}  // namespace
}  // namespace desktoptest
