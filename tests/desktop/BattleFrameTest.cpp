// A frame of a battle-sized scene: both islands' tiles, 30 units a side in their camp's material,
// their HP bars and the battle dialog, all drawn at 540 x 960.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/Screen.h"
#include "game/level/GameMapController.h"
#include "tests/desktop/support/BattleScene.h"
#include "tests/desktop/support/RenderFixture.h"

namespace desktoptest {
namespace {

engine::test::Options Shipped() {
  engine::test::Options o;
  o.data = std::filesystem::path(HEX_SOURCE_DIR) / "data";
  return o;
}

class BattleFrameTest : public ::testing::Test {
 protected:
  BattleFrameTest() : te(Shipped()), scene(te), renderer(SharedFonts()) {
    engine::platform::Screen::SetResolution(540, 960);
  }

  engine::test::TestEngine te;
  BattleScene scene;
  engine::desktop::SoftwareRenderer renderer;
};

TEST_F(BattleFrameTest, EverythingOfTheBattleIsDrawn) {
  te.Step();
  renderer.Draw();
  const auto& stats = renderer.Stats();
  EXPECT_EQ(stats.cameras, 1);
  EXPECT_GE(stats.solids, scene.TileCount() + 2 * BattleScene::kUnitsPerSide);
  EXPECT_EQ(stats.canvases, 2 * BattleScene::kUnitsPerSide + 1);
  EXPECT_GT(stats.glyphs, 30);

  // Units show their side's material on top, unless a nearer unit stands in front: most do.
  const auto topColour = [&](const engine::MeshRenderer& r) {
    const engine::Bounds& b = r.GetBounds();
    const engine::Vector3 s = scene.MainCamera().WorldToScreen(
        r.GetTransform().TransformPoint(b.center + engine::Vector3(0, b.extents.y, 0)));
    return At(renderer.Frame(), s.x, s.y);
  };
  int friends = 0, enemies = 0;
  for (const auto& u : scene.Friends())
    friends += Near(topColour(*u), Rgb::Of(scene.FriendMaterial().colors.at("_Color")), 40);
  for (const auto& u : scene.Enemies())
    enemies += Near(topColour(*u), Rgb::Of(scene.EnemyMaterial().colors.at("_Color")), 40);
  EXPECT_GE(friends, BattleScene::kUnitsPerSide / 2);
  EXPECT_GE(enemies, BattleScene::kUnitsPerSide / 2);
}

}  // namespace
}  // namespace desktoptest
