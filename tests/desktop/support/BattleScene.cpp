/*
 * Builds a whole battle scene in the constructor: two hex islands made through the game's own map
 * controller, units standing on their tiles, a camera and an overlay dialog. The order of the
 * build steps matters, because PlaceUnits reads the tiles and the camera that BuildIslands leaves
 * in map_ and camera_. The enemy island comes from config tables written as text, the player
 * island from a lineup handed to MapGridManager. The scene object owns the materials, the texture
 * and the sprite that the built objects refer to.
 */
#include "tests/desktop/support/BattleScene.h"

#include <algorithm>
#include <filesystem>
#include <string>

#include "baselib/BaseLib.h"
#include "engine/EngineTypes.h"
#include "engine/platform/Folders.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/GameTypes.h"
#include "game/hex/HexGridManager.h"
#include "game/level/GameLevelModule.h"
#include "game/level/GameMapController.h"
#include "game/mapgrid/MapGridManager.h"
#include "game/mapgrid/MapGridView.h"
#include "game/shell/GameClient.h"
#include "game/shell/LevelComponent.h"
#include "game/storage/UserComponent.h"

namespace desktoptest {

namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

constexpr int kTerrain = 91;

// Gives two floors where column plus row is divisible by 3, else one: (1, 2) gets 2 and (1, 1)
// gets 1. Both islands use it, so their height patterns match.
int Floors(int x, int row) {
  return (x + row) % 3 == 0 ? 2 : 1;
}

engine::ui::RectTransform& RectOf(engine::SceneObject& o) {
  // The reference cast throws std::bad_cast when the object's transform is not a RectTransform.
  return dynamic_cast<engine::ui::RectTransform&>(o.GetTransform());
}

// A UI object under `parent`: anchored between anchorMin and anchorMax, offset and sized there.
engine::SceneObject& Ui(engine::Transform& parent, const std::string& name, Vector2 anchorMin, Vector2 anchorMax,
                        Vector2 position, Vector2 size) {
  auto o = engine::SceneObject::Create(name, engine::MakeRef(parent), true);
  auto& rect = RectOf(*o);
  rect.SetAnchorMin(anchorMin);
  rect.SetAnchorMax(anchorMax);
  rect.SetAnchoredPosition(position);
  rect.SetSizeDelta(size);
  return *o;
}

engine::ui::Text& Label(engine::SceneObject& o, const std::string& text, int size) {
  auto& t = o.AddComponent<engine::ui::Text>();
  t.text = text;
  t.fontSize = size;
  t.alignment = engine::ui::TextAnchor::MiddleCenter;
  // Labels lie over the button images, so they must not take the pointer hits meant for the
  // buttons.
  t.raycastTarget = false;
  return t;
}

}  // namespace

BattleScene::BattleScene(engine::test::TestEngine& te) : te_(te) {
  // A static initialised by a lambda runs once per process, so a second scene in the same test
  // program does not register the types again.
  static const bool registered = [] {
    engine::TypeRegistry& r = engine::TypeRegistry::Instance();
    engine::RegisterEngineTypes(r);
    Com::Qarn::AppBase::RegisterBaseLibTypes(r);
    RegisterGameTypes(r);
    return true;
  }();
  (void)registered;
  BuildIslands();
  PlaceUnits();
  BuildDialog();
}

BattleScene::~BattleScene() {
  // The hex grid manager is reached through static calls and is no member of the scene, so member
  // destruction would not end it.
  HexGridManager::UnInit();
}

void BattleScene::BuildIslands() {
  te_.Assets().Initialize(engine::platform::Folders::DataPath() / "bundles");
  // A header line, then one line per row with IDs from 1. The first begins 1,2;0;,1;0;,1;0;,2;0;
  // because Floors gives 2, 1, 1, 2 for its first four columns.
  std::string table = "ID";
  for (int c = 1; c <= kColumns; ++c) table.append(",Col").append(std::to_string(c));
  table += "\n";
  for (int row = 0; row < kEnemyRows; ++row) {
    table += std::to_string(row + 1);
    for (int x = 0; x < kColumns; ++x) table.append(",").append(std::to_string(Floors(x, row))).append(";0;");
    table += "\n";
  }
  te_.Assets().AddText("ConfIsLandTerrain" + std::to_string(kTerrain), table);
  const std::string id = std::to_string(kTerrain);
  // kTerrain ties the three tables together: it ends the name of the first, is the TerrainID here
  // and the ID in the next. The 6, 11 and 66 below repeat kEnemyRows, kColumns and their product
  // as literals, so they have to change with those constants.
  te_.Resources().AddText("ConfGenRuleLineup",
                          "ID,TerrainID,PlayerTerrainID,AreaFront,AreaMid,AreaRear,AreaBuilding\n1," + id + ",1,,,,\n");
  te_.Resources().AddText("ConfBatchTerrainRule",
                          "ID,Row,Column,island,DecorationCount,CellCount\n" + id + ",6,11,,0,66\n");

  client_ = te_.Create("GameClient");
  UserComponent& user = client_->AddComponent<UserComponent>();
  user.Initialization();
  GameClient::SetUser(engine::MakeRef(user));
  MapGridManager::Instance().Initialization();
  MapGridManager::MapLineup island;
  // Player rows 0 to 3 go to y = -1 to -4. PlaceUnits tells the sides apart by that sign, so a
  // player cell must stay below 0.
  for (int row = 0; row < kPlayerRows; ++row)
    for (int x = 0; x < kColumns; ++x)
      island.emplace_back(Floors(x, row), std::vector<int>{}, engine::Vector2Int{x, -1 - row}, std::string());
  MapGridManager::Instance().UpdateMapLineup(1, island);
  LevelComponent& level = client_->AddComponent<LevelComponent>();
  level.SetLevelModule(std::make_unique<GameLevelModule>());
  GameClient::SetLevel(engine::MakeRef(level));

  // Each units parent hangs below its own island, so the units follow when the island's transform
  // moves.
  auto mapRoot = te_.Create("MapRoot");
  auto root = te_.Create("IslandRoot", engine::MakeRef(mapRoot->GetTransform()));
  auto enemy = te_.Create("EnemyIsland", engine::MakeRef(root->GetTransform()));
  auto enemyUnits = te_.Create("EnemyUnits", engine::MakeRef(enemy->GetTransform()));
  auto group = te_.Create("PlayerGroup", engine::MakeRef(root->GetTransform()));
  auto player = te_.Create("PlayerIsland", engine::MakeRef(group->GetTransform()));
  auto playerUnits = te_.Create("PlayerUnits", engine::MakeRef(player->GetTransform()));
  map_ = &root->AddComponent<GameMapController>();
  map_->hexGridParentTran = engine::MakeRef(enemy->GetTransform());
  map_->enemyUnitsParent = engine::MakeRef(enemyUnits->GetTransform());
  map_->playerHexParent = engine::MakeRef(player->GetTransform());
  map_->playerUnitsParent = engine::MakeRef(playerUnits->GetTransform());
  level.LevelModule()->SetMapMgr(engine::MakeRef(*map_));
  // mapGridViews is read right after these three calls, and later by PlaceUnits and TileCount, so
  // the tiles have to exist by then.
  map_->OnLevelInit();
  map_->LoadData();
  map_->Prepare({});

  // The camera over both islands, from the player's side.
  engine::Bounds all;
  // The first box is copied rather than merged, or the default-constructed box would count towards
  // the total.
  bool first = true;
  for (const auto& [cell, view] : map_->mapGridViews) {
    if (!view || !view->meshRenderer) continue;
    const engine::Bounds b = view->meshRenderer->WorldBounds();
    if (first) {
      all = b;
    } else {
      all.Encapsulate(b);
    }
    first = false;
  }
  auto cameraObject = te_.Create("MainCamera");
  // The wider horizontal half-extent sets the distance, so a larger island pushes the camera back.
  // With extents of 5 and 4, reach is 5 * 1.9 + 2 = 11.5: the camera sits 11.5 above the centre
  // and 8.05 towards negative z.
  const float reach = std::max(all.extents.x, all.extents.z) * 1.9f + 2.0f;
  cameraObject->GetTransform().SetPosition(all.center + Vector3(0, reach, -reach * 0.7f));
  cameraObject->GetTransform().LookAt(all.center);
  camera_ = &cameraObject->AddComponent<engine::Camera>();
  camera_->isMain = true;
}

// Counts floors, not cells: a view with Floor 2 adds 2, and one with Floor 0 still adds 1. Cells
// without a view or a mesh renderer add nothing.
int BattleScene::TileCount() const {
  int n = 0;
  for (const auto& [cell, view] : map_->mapGridViews)
    if (view && view->meshRenderer) n += std::max(view->Floor, 1);
  return n;
}

void BattleScene::PlaceUnits() {
  friendMaterial_ = std::make_unique<engine::Material>("UnitFriend");
  friendMaterial_->colors.insert_or_assign("_Color", Color(0.15f, 0.35f, 0.95f));
  enemyMaterial_ = std::make_unique<engine::Material>("UnitEnemy");
  enemyMaterial_->colors.insert_or_assign("_Color", Color(0.9f, 0.15f, 0.15f));
  // Raw pointers into the map's views, valid only while the map keeps those views; they are not
  // stored beyond this method.
  std::vector<const MapGridView*> playerTiles, enemyTiles;
  for (const auto& [cell, view] : map_->mapGridViews) {
    if (!view || !view->meshRenderer) continue;
    (cell.y < 0 ? playerTiles : enemyTiles).push_back(view.Get());
  }
  const auto place = [&](const std::vector<const MapGridView*>& tiles, engine::Transform& parent,
                         engine::Material& material, std::vector<engine::Ref<engine::MeshRenderer>>& out,
                         bool friendly) {
    // The empty check also guards the modulo below against a zero divisor; a side without tiles
    // simply gets no units.
    for (int i = 0; i < kUnitsPerSide && !tiles.empty(); ++i) {
      // Wraps round when there are fewer tiles than units: with 20 tiles, unit 20 shares tile 0.
      const MapGridView& tile = *tiles[static_cast<std::size_t>(i) % tiles.size()];
      const engine::MeshRenderer& top = *tile.meshRenderer;
      const engine::Bounds& b = top.GetBounds();
      // The middle of the tile's top face is found in local space and then transformed, so the
      // tile's own position, rotation and scale are all included.
      const Vector3 at = top.GetTransform().TransformPoint(b.center + Vector3(0, b.extents.y, 0));
      auto unit = te_.Create("Unit" + std::to_string(i), engine::MakeRef(parent));
      unit->GetTransform().SetPosition(at);
      auto& r = unit->AddComponent<engine::MeshRenderer>();
      // Centred at 0.3 with a height of 0.6, the box runs from y = 0 to 0.6, which puts the unit's
      // feet at its origin on the tile.
      r.SetBounds(engine::Bounds({0, 0.3f, 0}, {0.3f, 0.6f, 0.3f}));
      r.SetSharedMaterial(engine::MakeRef(material));
      out.push_back(engine::MakeRef(r));

      // Its HP bar: 1 x 0.12 units, 0.8 above its feet, facing the camera.
      auto bar = engine::SceneObject::Create("BattleUnitInfo", engine::MakeRef(unit->GetTransform()), true);
      auto& rect = RectOf(*bar);
      // With the scale of 0.006 set below, 100 x 12 comes to 0.6 x 0.072 in the unit's space.
      rect.SetSizeDelta({100, 12});
      rect.SetLocalPosition({0, 0.8f, 0});
      rect.SetLocalScale({0.006f, 0.006f, 0.006f});
      // Copied once from the camera, so the bar does not turn with a camera that moves later.
      rect.SetRotation(camera_->GetTransform().Rotation());
      bar->AddComponent<engine::ui::Canvas>().renderMode = engine::ui::RenderMode::World;
      auto& frame = Ui(bar->GetTransform(), "Frame", {0, 0}, {1, 1}, {}, {}).AddComponent<engine::ui::Image>();
      frame.color = Color(0.1f, 0.1f, 0.1f, 0.8f);
      // The size adds to the stretched anchors, so -4 makes the fill 96 x 8 inside the 100 x 12
      // frame.
      auto& fill = Ui(bar->GetTransform(), "Fill", {0, 0}, {1, 1}, {}, {-4, -4}).AddComponent<engine::ui::Image>();
      fill.color = friendly ? Color(0.2f, 0.9f, 0.3f) : Color(0.95f, 0.3f, 0.2f);
      fill.type = engine::ui::Image::Type::Filled;
      fill.fillMethod = engine::ui::Image::FillMethod::Horizontal;
      // Runs from 0.40 for unit 0 to 0.98 for unit 29, so each bar on a side differs and none is
      // full. More than 31 units a side would go past 1.
      fill.SetFillAmount(0.4f + 0.02f * static_cast<float>(i));
      hpFills_.push_back(engine::MakeRef(fill));
    }
  };
  // Friends go first, so hpFills_ holds all their bars before the first enemy bar.
  place(playerTiles, map_->playerUnitsParent->GetTransform(), *friendMaterial_, friends_, true);
  place(enemyTiles, map_->enemyUnitsParent->GetTransform(), *enemyMaterial_, enemies_, false);
}

void BattleScene::BuildDialog() {
  // A small gradient picture for the buttons.
  std::vector<std::uint8_t> pixels(64 * 64 * 4);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      std::uint8_t* p = &pixels[static_cast<std::size_t>((y * 64 + x) * 4)];
      // Red runs from 200 to 231 and green from 120 to 183, so neither overflows its byte.
      p[0] = static_cast<std::uint8_t>(200 + x / 2);
      p[1] = static_cast<std::uint8_t>(120 + y);
      p[2] = 40;
      p[3] = 255;
    }
  // The sprite refers to this texture, so the texture is made first; as the earlier member it is
  // also destroyed after the sprite.
  buttonTexture_ = std::make_unique<engine::Texture>(64, 64, std::move(pixels));
  buttonSprite_ = std::make_unique<engine::Sprite>(engine::MakeRef(*buttonTexture_), engine::Rect(0, 0, 64, 64));

  te_.Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
  auto root = engine::SceneObject::Create("UIBattle", {}, true);
  dialog_ = &root->AddComponent<engine::ui::Canvas>();
  dialog_->sortingOrder = 10;
  auto& scaler = root->AddComponent<engine::ui::CanvasScaler>();
  scaler.match = 0.5f;
  engine::Transform& t = root->GetTransform();

  auto& backdrop = Ui(t, "Backdrop", {0, 0}, {1, 1}, {}, {}).AddComponent<engine::ui::Image>();
  backdrop.color = Color(0, 0, 0.1f, 0.15f);
  // The backdrop spans the whole screen and would otherwise catch pointer hits meant for what lies
  // behind it.
  backdrop.raycastTarget = false;

  engine::SceneObject& top = Ui(t, "Top", {0, 1}, {1, 1}, {0, -110}, {0, 220});
  top.AddComponent<engine::ui::Image>().color = Color(0.1f, 0.12f, 0.2f, 0.85f);
  Label(Ui(top.GetTransform(), "Level", {0, 0}, {0.5f, 1}, {}, {}), "Level 12", 56);
  Label(Ui(top.GetTransform(), "Gold", {0.5f, 0}, {1, 1}, {}, {}), "Gold 1,250", 56);
  Label(Ui(t, "Timer", {0.5f, 1}, {0.5f, 1}, {0, -300}, {400, 100}), "01:30", 72);
  Label(Ui(t, "Versus", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 120}), "30  VS  30", 64).color = Color(1, 1, 1, 0.9f);

  engine::SceneObject& bottom = Ui(t, "Bottom", {0, 0}, {1, 0}, {0, 160}, {0, 320});
  bottom.AddComponent<engine::ui::Image>().color = Color(0.1f, 0.12f, 0.2f, 0.85f);
  const char* names[] = {"Speed", "Auto", "Skip"};
  // Centres fall at -320, 0 and 320; with a width of 280 that leaves gaps of 40.
  for (int i = 0; i < 3; ++i) {
    engine::SceneObject& b = Ui(bottom.GetTransform(), std::string("Button") + names[i], {0.5f, 0.5f}, {0.5f, 0.5f},
                                {static_cast<float>(i - 1) * 320.0f, 0}, {280, 140});
    auto& image = b.AddComponent<engine::ui::Image>();
    image.sprite = engine::MakeRef(*buttonSprite_);
    auto& button = b.AddComponent<engine::ui::Button>();
    // SkillButton() therefore returns the middle button, "Auto". The "Skill" object below has
    // images only and no Button.
    if (i == 1) skillButton_ = &button;
    Label(Ui(b.GetTransform(), "Label", {0, 0}, {1, 1}, {}, {}), names[i], 52).color = Color(0.1f, 0.1f, 0.1f);
  }
  engine::SceneObject& skill = Ui(t, "Skill", {1, 0}, {1, 0}, {-150, 500}, {200, 200});
  auto& icon = skill.AddComponent<engine::ui::Image>();
  icon.sprite = engine::MakeRef(*buttonSprite_);
  auto& cooldown = Ui(skill.GetTransform(), "Cooldown", {0, 0}, {1, 1}, {}, {}).AddComponent<engine::ui::Image>();
  cooldown.color = Color(0, 0, 0, 0.6f);
  cooldown.type = engine::ui::Image::Type::Filled;
  cooldown.fillMethod = engine::ui::Image::FillMethod::Radial360;
  cooldown.SetFillAmount(0.35f);
}

}  // namespace desktoptest
