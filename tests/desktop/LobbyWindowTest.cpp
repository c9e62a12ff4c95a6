// The game's lobby in a real window (Xvfb): the shipped main dialog over the player's island
// built by the map controller on the shipped tile template, seen through cameras set as the
// shipped camera templates set them. Its screenshot shows the tiles' and the draw button's
// colours and the gold label's text; a mouse click on the draw button draws a card; after a
// resize to another portrait window the buttons stay inside it and the click still draws (the
// dialog is laid out for portrait: its scaler matches the width, so a window wider than about
// 1 : 1.42 puts the settings button, 700 units above the middle, past the top).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/platform/Screen.h"
#include "engine/core/Object.h"
#include "engine/test/TempFolder.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/hex/HexGridManager.h"
#include "game/lobby/BattleDrawCardItem.h"
#include "game/lobby/UIMainDialog.h"
#include "game/presentation/ui/AnimatedButton.h"
#include "game/shell/AssetUtils.h"
#include "tests/desktop/support/Pixels.h"
#include "tests/desktop/support/WindowFixture.h"
#include "tests/game/lobby/LobbyFixture.h"

namespace desktoptest {
namespace {

using engine::Rect;
using engine::Vector2;
using engine::Vector2Int;
using engine::Vector3;

// The rectangle a UI element covers on the screen through the camera of its canvas.
Rect ScreenRectOf(const engine::Component& element, const engine::Camera& camera) {
  const auto corners = dynamic_cast<const engine::ui::RectTransform&>(element.GetTransform()).WorldCorners();
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const Vector3& c : corners) {
    const Vector3 s = camera.WorldToScreen(c);
    x0 = std::min(x0, s.x);
    y0 = std::min(y0, s.y);
    x1 = std::max(x1, s.x);
    y1 = std::max(y1, s.y);
  }
  return Rect(x0, y0, x1 - x0, y1 - y0);
}
Vector2 CentreOf(const Rect& r) {
  return {r.x + r.width / 2, r.y + r.height / 2};
}
std::string Text(Vector2Int c) {
  return "(" + std::to_string(c.x) + "," + std::to_string(c.y) + ")";
}
std::string RectText(const Rect& r) {
  return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) + " x " +
         std::to_string(r.height) + ")";
}

// Pixels of `r` within `tolerance` of `colour`.
int CountNear(const engine::desktop::Framebuffer& fb, const Rect& r, const Rgb& colour, int tolerance = 3) {
  int n = 0;
  for (int y = static_cast<int>(std::ceil(r.y)); y < static_cast<int>(std::floor(r.y + r.height)); ++y)
    for (int x = static_cast<int>(std::ceil(r.x)); x < static_cast<int>(std::floor(r.x + r.width)); ++x)
      n += Near(At(fb, static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f), colour, tolerance) ? 1 : 0;
  return n;
}

// Pixels that differ between two pictures of one size, inside `r` or outside it.
struct Changed {
  int inside = 0, outside = 0;
};
Changed Difference(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b, int width,
                   const Rect& r) {
  Changed c;
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
    if ((a[i] & 0xFFFFFFu) == (b[i] & 0xFFFFFFu)) continue;
    // Rows of the picture run top-down, screen points bottom-up.
    const float x = static_cast<float>(static_cast<int>(i) % width) + 0.5f;
    const float y = static_cast<float>(static_cast<int>(a.size()) / width - static_cast<int>(i) / width) - 0.5f;
    const bool in = x >= r.x - 1 && x <= r.x + r.width + 1 && y >= r.y - 1 && y <= r.y + r.height + 1;
    (in ? c.inside : c.outside) += 1;
  }
  return c;
}

class LobbyWindowTest : public lobbytest::LobbyFixture {
 protected:
  void SetUp() override {
    LobbyFixture::SetUp();
    HEX_REQUIRE_DISPLAY();
    // The level bundle as it ships: the tile template and materials, the camera templates.
    const std::filesystem::path root = bundles.Path();
    std::ofstream(root / "versions.json") << R"({"version": "1.0.0", "bundles": [{"file": "level"}]})";
    std::filesystem::create_directory_symlink(std::filesystem::path(HEX_SOURCE_DIR) / "data" / "bundles" / "level",
                                              root / "level");
    ASSERT_TRUE(assets.Initialize(root));
    setUpErrors = Errors();  // the level bundle's files replacing the fixture's copies of them
    rig.emplace(te);
    std::string error;
    ASSERT_TRUE(rig->Open(error)) << error;
  }
  void TearDown() override {
    rig.reset();
    LobbyFixture::TearDown();
  }

  // The lobby of a new player: map 1's island (cells (0,-1), (1,-1), (2,-1), (0,-2), the
  // starting army's cells taken) and a small enemy island built by the map controller, the cameras,
  // the event system and the main dialog, settled.
  void OpenLobby() {
    StartLobby();
    BuildScene();
    engine::Transform& islandRoot = map->GetTransform();
    map->playerHexParent = engine::MakeRef(te.Create("PlayerIsland", engine::MakeRef(islandRoot))->GetTransform());
    map->hexGridParentTran = engine::MakeRef(te.Create("EnemyIsland", engine::MakeRef(islandRoot))->GetTransform());
    Module().SetMapMgr(map);
    // The enemy island across the water: one row of five plain cells.
    assets.AddText("ConfIsLandTerrain41", "ID,Col1,Col2,Col3,Col4,Col5\n1,1;0;,1;0;,1;0;,1;0;,1;0;\n");
    resources.AddText("ConfGenRuleLineup",
                      "ID,TerrainID,PlayerTerrainID,AreaFront,AreaMid,AreaRear,AreaBuilding\n1,41,1,,,,\n");
    resources.AddText("ConfBatchTerrainRule", "ID,Row,Column,island,DecorationCount,CellCount\n41,1,5,,0,1\n");
    map->OnLevelInit();
    map->LoadData();
    map->Prepare({});
    for (Vector2Int cell : {Vector2Int{0, -1}, Vector2Int{1, -1}, Vector2Int{0, -2}})
      HexGridManager::SetGridIsReachable(cell, 1000);
    AdoptTemplate(*camera, "TouchCamera");
    AdoptTemplate(*uiCamera, "UICamera");
    AimAtPlayerIsland();
    te.Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
    dialog = Show<UIMainDialog>();
    ASSERT_TRUE(dialog);
    rig->Frame(90);  // past the opening slide
  }

  // The settings of the shipped camera template (and, for the UI camera, its place).
  void AdoptTemplate(engine::Camera& into, const char* address) {
    engine::Ref<engine::SceneObject> made = AssetUtils::XLoadSceneObject(address);
    ASSERT_TRUE(made) << address;
    const engine::Camera* shipped = made->GetComponent<engine::Camera>().Get();
    ASSERT_NE(shipped, nullptr) << address;
    into.isMain = shipped->isMain;
    into.cullingMask = shipped->cullingMask;
    into.depth = shipped->depth;
    into.clearFlags = shipped->clearFlags;
    into.backgroundColor = shipped->backgroundColor;
    into.SetFieldOfView(shipped->FieldOfView());
    into.SetNearClipPlane(shipped->NearClipPlane());
    into.SetFarClipPlane(shipped->FarClipPlane());
    into.GetTransform().SetPositionAndRotation(made->GetTransform().Position(), made->GetTransform().Rotation());
    engine::DestroyImmediate(*made);
  }

  // The main camera looking down at the player's tiles from the front.
  void AimAtPlayerIsland() {
    engine::Bounds all;
    bool first = true;
    for (const auto& [cell, view] : map->mapGridViews) {
      if (!view || !view->meshRenderer || cell.y >= 0) continue;
      const engine::Bounds b = view->meshRenderer->WorldBounds();
      if (first)
        all = b;
      else
        all.Encapsulate(b);
      first = false;
    }
    ASSERT_FALSE(first) << "no player tiles were built";
    const float reach = std::max(all.extents.x, all.extents.z) * 2.5f + 2.0f;
    camera->GetTransform().SetPosition(all.center + Vector3(0, reach, -reach * 0.6f));
    camera->GetTransform().LookAt(all.center);
  }

  // The top centre of the cell's top tile, and its colour.
  Vector3 TopOf(Vector2Int cell) const {
    const MapGridView& view = **map->mapGridViews.Find(cell);
    const engine::Bounds& b = view.meshRenderer->GetBounds();
    return view.meshRenderer->GetTransform().TransformPoint(b.center + Vector3(0, b.extents.y, 0));
  }
  Rgb TileColour(Vector2Int cell) const {
    const MapGridView& view = **map->mapGridViews.Find(cell);
    return Rgb::Of(view.meshRenderer->SharedMaterial()->colors.at("_Color"));
  }

  Rect OnScreen(const engine::Component& element) const { return ScreenRectOf(element, *uiCamera); }
  std::vector<engine::Ref<AnimatedButton>> LobbyButtons() const {
    return {dialog->battleStartBtn, dialog->lineupEditBtn, dialog->drawCardsBtn, dialog->settingsBtn};
  }

  void Click(const Vector2& at) {
    rig->Press(at);
    rig->Frame();
    rig->Release(at);
    rig->Frame(3);
  }

  engine::test::TempFolder bundles{"lobby-window-bundles"};
  std::optional<WindowRig> rig;
  engine::Ref<UIMainDialog> dialog;
  int setUpErrors = 0;
};

TEST_F(LobbyWindowTest, ScreenshotShowsThePlayerTilesTheDrawButtonAndTheGoldText) {
  OpenLobby();
  engine::test::TempFolder folder("lobby-window-shot");
  const std::filesystem::path file = folder.Path() / "lobby.png";
  std::string error;
  const auto image = WriteAndReadBack(rig->Renderer().Frame(), file, error);
  ASSERT_TRUE(image) << error;
  ASSERT_EQ(image->width, 540);
  ASSERT_EQ(image->height, 960);
  const auto pixel = [&](const Vector2& screen) { return PixelOf(*image, screen.x, screen.y); };

  for (const Vector2Int cell : {Vector2Int{0, -1}, Vector2Int{2, -1}, Vector2Int{0, -2}}) {
    SCOPED_TRACE(Text(cell));
    const Vector3 s = camera->WorldToScreen(TopOf(cell));
    EXPECT_TRUE(Near(pixel({s.x, s.y}), TileColour(cell)));
  }

  // The draw button's rect is the button's colour but for its label's letters.
  const Rect button = OnScreen(*dialog->drawCardsBtn);
  ASSERT_GT(button.width, 20) << RectText(button);
  ASSERT_GT(button.height, 20) << RectText(button);
  const Rgb buttonColour = Rgb::Of(dialog->drawCardsBtn->GetComponent<engine::ui::Image>()->color);
  const int area = static_cast<int>(button.width) * static_cast<int>(button.height);
  EXPECT_GE(CountNear(rig->Renderer().Frame(), button, buttonColour), area * 7 / 10) << RectText(button);
  EXPECT_TRUE(Near(pixel({button.x + 3, button.y + 3}), buttonColour));

  // The gold label's text: its letters change pixels inside its rect and nowhere else.
  const Rect label = OnScreen(*dialog->goldCountText);
  EXPECT_EQ(dialog->goldCountText->text, "100");
  const std::vector<std::uint32_t> withText = rig->Renderer().Frame().Pixels();
  dialog->goldCountText->text = "";
  rig->Frame();
  const Changed changed = Difference(withText, rig->Renderer().Frame().Pixels(), 540, label);
  EXPECT_GT(changed.inside, 40) << RectText(label);
  EXPECT_EQ(changed.outside, 0);
  EXPECT_EQ(Errors(), setUpErrors) << lobbytest::Problems(te.Logs());
}

struct ClickCase {
  const char* name;
  Vector2 offset;  // from the draw button's centre, in parts of its size
  int gold;        // after the click
  bool drawn;
};
void PrintTo(const ClickCase& c, std::ostream* os) {
  *os << c.name;
}
class LobbyClickTest : public LobbyWindowTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(LobbyClickTest, AMouseClickOnTheDrawButtonDrawsACard) {
  const ClickCase& c = GetParam();
  OpenLobby();
  ASSERT_EQ(Gold(), 100);
  const Rect button = OnScreen(*dialog->drawCardsBtn);
  Click(CentreOf(button) + Vector2(c.offset.x * button.width, c.offset.y * button.height));
  EXPECT_EQ(Gold(), c.gold);
  EXPECT_EQ(static_cast<bool>(dialog->singleCard), c.drawn);
  EXPECT_EQ(TextOf(dialog->goldCountText), std::to_string(c.gold));
}

INSTANTIATE_TEST_SUITE_P(Clicks, LobbyClickTest,
                         ::testing::Values(ClickCase{"AtTheCentre", {0, 0}, 80, true},
                                           ClickCase{"NearItsCorner", {0.4f, -0.4f}, 80, true},
                                           ClickCase{"BesideIt", {-0.7f, 0}, 100, false}),
                         [](const auto& p) { return std::string(p.param.name); });

struct SizeCase {
  const char* name;
  int width, height;
};
void PrintTo(const SizeCase& c, std::ostream* os) {
  *os << c.name;
}
class LobbyResizeTest : public LobbyWindowTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(LobbyResizeTest, TheButtonsStayInsideTheWindowAndTheDrawButtonStillDraws) {
  const SizeCase& c = GetParam();
  OpenLobby();
  rig->Window().RequestSize(c.width, c.height);
  for (int i = 0; i < 200 && engine::platform::Screen::Width() != c.width; ++i) {
    rig->Frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  rig->Frame(2);
  ASSERT_EQ(engine::platform::Screen::Width(), c.width);
  ASSERT_EQ(engine::platform::Screen::Height(), c.height);
  ASSERT_EQ(rig->Renderer().Frame().Width(), c.width);
  const char* names[] = {"battle", "lineup", "draw", "settings"};
  const std::vector<engine::Ref<AnimatedButton>> buttons = LobbyButtons();
  std::vector<Rect> rects;
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    SCOPED_TRACE(names[i]);
    const Rect r = OnScreen(*buttons[i]);
    rects.push_back(r);
    EXPECT_GE(r.x, -0.5f) << RectText(r);
    EXPECT_GE(r.y, -0.5f) << RectText(r);
    EXPECT_LE(r.x + r.width, static_cast<float>(c.width) + 0.5f) << RectText(r);
    EXPECT_LE(r.y + r.height, static_cast<float>(c.height) + 0.5f) << RectText(r);
    EXPECT_GT(r.width, 10) << RectText(r);
    const Rgb colour = Rgb::Of(buttons[i]->GetComponent<engine::ui::Image>()->color);
    EXPECT_TRUE(Near(At(rig->Renderer().Frame(), r.x + 3, r.y + 3), colour)) << RectText(r);
  }
  for (std::size_t i = 0; i < rects.size(); ++i)
    for (std::size_t j = i + 1; j < rects.size(); ++j)
      EXPECT_FALSE(rects[i].Overlaps(rects[j])) << names[i] << " overlaps " << names[j];
  Click(CentreOf(rects[2]));
  EXPECT_EQ(Gold(), 80);
  EXPECT_TRUE(dialog->singleCard);
}

INSTANTIATE_TEST_SUITE_P(Sizes, LobbyResizeTest,
                         ::testing::Values(SizeCase{"NarrowTall", 360, 1000}, SizeCase{"WiderPortrait", 640, 960},
                                           SizeCase{"Smaller", 405, 720}, SizeCase{"Large", 1080, 1920}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace desktoptest
