// The level bundle's templates load and instantiate without a warning; the tile has the shape the
// builder, the picks and the melee reach rule rely on; every scenery name the shipped tables and
// settings use is a template.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/Prefab.h"
#include "engine/json/Json.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Layers.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "game/battle/BloodBar.h"
#include "game/battle/UIUnitBloodView.h"
#include "game/mapgrid/MapGridView.h"
#include "game/shell/AssetUtils.h"
#include "tests/engine/math/MathTestUtil.h"
#include "tests/game/level/IslandFixture.h"

namespace leveltest {
namespace {

using engine::LogLevel;
using engine::Vector3;
using engine::testutil::Near;

// Loads the level's assets by name through AssetUtils and checks that they arrive complete. Each
// case pairs a template name with a predicate; the parameterised test instantiates the template,
// applies the predicate to the instance, steps once and then expects no warnings. The plain tests
// cover the camp materials, the bar sprites and the tile's geometry and child order. The last test
// gathers scenery names from the shipped tables and settings into one set and looks each up as a
// prefab, so a data edit that names an unknown template fails here.
struct TemplateCase {
  std::string name;
  // What the instance must carry.
  std::function<bool(const engine::SceneObject&)> carries;
};

// googletest finds this by argument-dependent lookup and prints the case name in its messages;
// without it the parameter would appear as raw bytes.
void PrintTo(const TemplateCase& c, std::ostream* os) {
  *os << c.name;
}

bool Renders(const engine::SceneObject& o) {
  return static_cast<bool>(o.GetComponentInChildren<engine::MeshRenderer>());
}
bool Emits(const engine::SceneObject& o) {
  return static_cast<bool>(o.GetComponent<engine::ParticleSystem>());
}

// The HP bar: its view holds a bar with all four images, the rage bar under a parent of its own.
bool HoldsItsBars(const engine::SceneObject& o) {
  const engine::Ref<UIUnitBloodView> view = o.GetComponent<UIUnitBloodView>();
  // A missing view yields a null bar, which the next line turns into a plain false instead of a
  // null dereference.
  const BloodBar* bar = view ? view->bloodBar.Get() : nullptr;
  if (!bar || !bar->progress || !bar->progressBg || !bar->angerProgress || !bar->angerProgressBg) return false;
  // Compares transforms by address: a rage background hanging directly under the BloodBar's own
  // transform is rejected, as is one with no parent.
  const engine::Ref<engine::Transform> rageBar = bar->angerProgressBg->GetTransform().Parent();
  return rageBar && rageBar.Get() != &bar->GetTransform() &&
         bar->angerProgress->type == engine::ui::Image::Type::Filled;
}

class LevelTemplateTest : public IslandFixture, public ::testing::WithParamInterface<TemplateCase> {};

TEST_P(LevelTemplateTest, LoadsAndInstantiatesWithoutAWarning) {
  const TemplateCase& c = GetParam();
  // The result is an instance, not the shared template, which is why the name expected below ends
  // in "(Clone)".
  const engine::Ref<engine::SceneObject> instance = AssetUtils::XLoadSceneObject(c.name);
  ASSERT_TRUE(instance) << "no template " << c.name;
  EXPECT_EQ(instance->Name(), c.name + "(Clone)");
  EXPECT_TRUE(c.carries(*instance));
  // The step comes before the count so that a warning logged while the instance runs its first
  // frame also fails the case.
  te.Step();
  EXPECT_EQ(Warnings(), 0);
}

// The last argument makes the case name the test's suffix, so names must be unique and hold just
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Templates, LevelTemplateTest,
                         ::testing::Values(TemplateCase{"HexGrid",
                                                        [](const auto& o) {
                                                          // The parameter type is deduced, so GetComponent is
                                                          // a dependent name and needs the template keyword to
                                                          // parse.
                                                          return static_cast<bool>(
                                                              o.template GetComponent<MapGridView>());
                                                        }},
                                           TemplateCase{"ChestStair", Renders}, TemplateCase{"Forest_green", Renders},
                                           TemplateCase{"Forest_ice", Renders}, TemplateCase{"FX_Smoke", Emits},
                                           TemplateCase{"FX_SmokeAndStone", Emits},
                                           TemplateCase{"BattleUnitInfo", HoldsItsBars}),
                         [](const auto& p) { return p.param.name; });

class LevelAssetsTest : public IslandFixture {};

TEST_F(LevelAssetsTest, TheSixCampMaterialsLoadByName) {
  for (const char* base : {"Farm_Grass", "Ice_Grass"}) {
    // Two bases times three shades give the six names, for example "Ice_Grass" + "Deep" =
    // "Ice_GrassDeep".
    for (const char* shade : {"", "Deep", "Normal"}) {
      const std::string name = std::string(base) + shade;
      const engine::Ref<engine::Material> m = AssetUtils::XLoadMaterial(name);
      ASSERT_TRUE(m) << name;
      EXPECT_EQ(m->Name(), name);
      EXPECT_TRUE(m->colors.contains("_Color")) << name;
    }
  }
  EXPECT_EQ(Warnings(), 0);
}

TEST_F(LevelAssetsTest, TheFourBarSpritesLoadByCamp) {
  for (const char* name : {"Hp_Bg_1", "Hp_Bar_1", "Hp_Bg_2", "Hp_Bar_2"}) {
    const engine::Ref<engine::Sprite> sprite = AssetUtils::XLoad<engine::Sprite>(name);
    ASSERT_TRUE(sprite) << name;
    // Asserted rather than expected because the width is read through this reference on the next
    // line.
    ASSERT_TRUE(sprite->texture) << name;
    EXPECT_EQ(sprite->texture->Width(), 32) << name;
  }
  EXPECT_EQ(Warnings(), 0);
}

TEST_F(LevelAssetsTest, TheTileIsAHexPrismThreeLevelsDownOnTheGridLayer) {
  const engine::Ref<engine::SceneObject> tile = AssetUtils::XLoadSceneObject("HexGrid");
  ASSERT_TRUE(tile);
  const MapGridView& view = *tile->GetComponent<MapGridView>();
  const engine::Ref<engine::Collider> collider = MapGridView::TileCollider(*tile);
  ASSERT_TRUE(collider);
  // The static lookup from the tile object and the view's own field must lead to the same
  // collider.
  EXPECT_EQ(collider, view._collider);
  EXPECT_EQ(collider->GetSceneObject().Layer(), engine::Layers::FromName("Grid"));
  // The way back: starting from the collider's transform must end at this very view, not at an
  // equal one.
  EXPECT_EQ(MapGridView::FromColliderTransform(collider->GetTransform()).Get(), &view);
  const auto mesh = collider.As<engine::MeshCollider>();
  ASSERT_TRUE(mesh);
  EXPECT_EQ(mesh->shape, engine::MeshColliderShape::HexPrism);
  // 0.8660254 is the square root of 3 over 2, the distance between opposite sides of a regular
  // hexagon measuring 1 from corner to corner.
  EXPECT_TRUE(Near(mesh->size, {0.8660254f, 0.5f, 1}));

  // Width 0.866, length 1, height 0.5, the top face at the tile's origin.
  ASSERT_TRUE(view.meshRenderer);
  // Extents are half sizes: 0.8660254 / 2 = 0.4330127, 0.5 / 2 = 0.25 and 1 / 2 = 0.5.
  EXPECT_TRUE(Near(view.meshRenderer->GetBounds().extents, {0.4330127f, 0.25f, 0.5f}));
  // With a half height of 0.25, a centre at -0.25 spans y from -0.5 up to 0.
  EXPECT_TRUE(Near(view.meshRenderer->GetBounds().center, {0, -0.25f, 0}));
  // The renderer must sit on the collider's direct parent; inserting an object between them in the
  // template breaks this.
  EXPECT_EQ(&view.meshRenderer->GetTransform(), &collider->GetTransform().Parent()->GetSceneObject().GetTransform());

  const engine::Ref<engine::Transform> anchor = MapGridView::SceneryAnchor(*tile);
  ASSERT_TRUE(anchor);
  EXPECT_EQ(anchor->ChildCount(), 0);
  // The child count is tested before GetChild(0), so a highlight without children fails the check
  // instead of indexing past the end.
  EXPECT_TRUE(view.effect && view.effect->GetTransform().ChildCount() > 0 &&
              view.effect->GetTransform().GetChild(0).GetComponent<engine::SpriteRenderer>())
      << "the drag code colours the highlight's first child";
  EXPECT_TRUE(view.gridSkin && view.forbidTag && view.arrivalTag && view.textLayer && view.textLayout);
  // Indices start at 0, so child 1 is the second; reordering the template's children fails here.
  EXPECT_EQ(tile->GetTransform().GetChild(1).GetComponent<engine::TextMesh>(), view.textLayout)
      << "the grid's debug display writes on the second child";
  EXPECT_FALSE(view.gridSkin->GetSceneObject().ActiveSelf());
  EXPECT_FALSE(view.forbidTag->GetSceneObject().ActiveSelf());
  EXPECT_FALSE(view.arrivalTag->GetSceneObject().ActiveSelf());
  EXPECT_FALSE(view.ShowDebugInfo);
  EXPECT_EQ(view.enemyMaterial_Name, "Ice_Grass");
  EXPECT_EQ(view.playerMaterial_Name, "Farm_Grass");
}

// ---- Scenery names of the shipped data.

std::vector<std::string> CsvCells(const std::string& line) {
  // Starts with one cell so that back() is valid from the first character; an empty line gives one
  // empty cell.
  std::vector<std::string> cells(1);
  bool quoted = false;
  for (char ch : line) {
    if (ch == '"') {
      // Quotes only toggle the state and are not copied: 1,"a,b",c splits into 1 then a,b then c.
      quoted = !quoted;
    } else if (ch == ',' && !quoted) {
      cells.emplace_back();
    } else if (ch != '\r') {
      // Dropping the carriage return keeps it out of the last cell when a table has Windows line
      // ends.
      cells.back() += ch;
    }
  }
  return cells;
}

// The third ";" field of every cell of an island table.
void CollectScenery(const std::filesystem::path& file, std::set<std::string>& names) {
  std::ifstream in(file);
  std::string line;
  bool header = true;
  while (std::getline(in, line)) {
    // Skipped before the header test, so comment lines above the header are not mistaken for it.
    if (line.empty() || line[0] == '#') continue;
    if (header) {
      header = false;
      continue;
    }
    const std::vector<std::string> cells = CsvCells(line);
    // Begins at 1 because the first column is not searched for scenery.
    for (std::size_t i = 1; i < cells.size(); ++i) {
      std::stringstream fields(cells[i]);
      std::string field;
      // Fields count from 0: "1;0;Forest_ice" reaches n = 2 with Forest_ice, while a cell of two
      // fields adds nothing.
      for (int n = 0; std::getline(fields, field, ';'); ++n)
        if (n == 2 && !field.empty()) names.insert(field);
    }
  }
}

TEST_F(LevelAssetsTest, EverySceneryNameOfTheShippedDataIsATemplate) {
  const std::filesystem::path data = std::filesystem::path(HEX_SOURCE_DIR) / "data";
  std::set<std::string> names{"Forest_green", "Forest_ice"};  // the season swap
  int tables = 0;
  for (const auto& entry : std::filesystem::directory_iterator(data / "resources" / "AutoGenTerrains")) {
    CollectScenery(entry.path(), names);
    ++tables;
  }
  for (const auto& entry : std::filesystem::directory_iterator(data / "bundles" / "tables")) {
    // rfind with position 0 can match at the start alone, which makes this a prefix test.
    if (entry.path().filename().string().rfind("ConfPlayerIsLandTerrain", 0) != 0) continue;
    CollectScenery(entry.path(), names);
    ++tables;
  }
  // Guards against passing with nothing read, since the loops above accept directories without a
  // matching table.
  EXPECT_GE(tables, 2);
  std::ifstream config(data / "resources" / "Settings" / "GameConfig.json");
  std::stringstream text;
  text << config.rdbuf();
  const engine::json::Json settings = engine::json::Parse(text.str());
  for (const auto& decoration : settings.at("TerrainDecorationList")) names.insert(decoration.get<std::string>());

  for (const std::string& name : names) {
    // An expectation, not an assertion, so one run reports each missing name.
    EXPECT_TRUE(AssetUtils::XLoad<engine::Prefab>(name)) << "scenery '" << name << "' has no template";
  }
}

}  // namespace
}  // namespace leveltest
