// Renderers: material slots and the per-renderer copies made on first access; image copies; the
// recording GPU animation player; registered renderer and text settings.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/test/TestEngine.h"

namespace enginetest {
namespace {

using engine::Color;
using engine::LogLevel;
using engine::Material;
using engine::MeshRenderer;
using engine::Ref;
using engine::Texture;

// Gives the tests a running engine and two materials the test itself owns. `red` has a shader, a
// colour, a float, a vector and a texture set, so a copy that drops one of them is noticed; `blue`
// only has to be told apart from it.
class RenderFixture : public ::testing::Test {
 protected:
  RenderFixture() {
    red->colors["_Color"] = Color::Red();
    red->shader = "Toon";
    red->floats["_Glossiness"] = 0.5f;
    red->vectors["_Offset"] = {1, 2, 3, 4};
    red->textures["_MainTex"] = Ref<Texture>(&stone);
    blue->colors["_Color"] = Color::Blue();
  }

  // Declared first and so destroyed last: the materials and the texture go while the engine still
  // exists. The renderers hold them through Ref and do not own them.
  engine::test::TestEngine engine;
  Texture stone{2, 2};
  std::unique_ptr<Material> red = std::make_unique<Material>("Red");
  std::unique_ptr<Material> blue = std::make_unique<Material>("Blue");
};

TEST_F(RenderFixture, MaterialIsCopiedOnFirstAccessAndKept) {
  MeshRenderer& a = engine.Create("A")->AddComponent<MeshRenderer>();
  MeshRenderer& b = engine.Create("B")->AddComponent<MeshRenderer>();
  a.SetSharedMaterial(Ref<Material>(red.get()));
  b.SetSharedMaterial(Ref<Material>(red.get()));
  // The first read through Material() makes the copy and puts it in the renderer's slot, which is
  // why SharedMaterial() returns the copy as well from then on.
  Ref<Material> own = a.Material();
  ASSERT_TRUE(own);
  EXPECT_NE(own, Ref<Material>(red.get()));
  EXPECT_EQ(own->Name(), "Red (Instance)");
  EXPECT_EQ(own->shader, "Toon");
  EXPECT_EQ(own->floats.at("_Glossiness"), 0.5f);
  EXPECT_EQ(own->vectors.at("_Offset").w, 4.0f);
  // The copy is shallow for textures: both materials refer to the same `stone`.
  EXPECT_EQ(own->textures.at("_MainTex"), Ref<Texture>(&stone));
  EXPECT_EQ(a.Material(), own);  // copied once
  EXPECT_EQ(a.SharedMaterial(), own);
  own->colors["_Color"] = Color::Green();
  EXPECT_EQ(red->colors.at("_Color"), Color::Red());  // the shared one and the other renderer keep theirs
  // `b` was never read through Material(), so its slot still holds `red` itself.
  EXPECT_EQ(b.SharedMaterial()->colors.at("_Color"), Color::Red());
}

TEST_F(RenderFixture, AssignedMaterialIsTheRenderersOwnAndSlotsCopyOneByOne) {
  MeshRenderer& r = engine.Create("R")->AddComponent<MeshRenderer>();
  EXPECT_FALSE(r.Material());  // no slot
  r.SetMaterial(Ref<Material>(blue.get()));
  EXPECT_EQ(r.Material(), Ref<Material>(blue.get()));  // assigned: no copy
  // Assigning shared materials drops the earlier ownership: `blue`, handed out uncopied a moment
  // ago, is now copied like `red`.
  r.SetSharedMaterials({Ref<Material>(red.get()), Ref<Material>(blue.get())});
  const std::vector<Ref<Material>> own = r.Materials();
  ASSERT_EQ(own.size(), 2u);
  EXPECT_EQ(own[0]->colors.at("_Color"), Color::Red());
  EXPECT_EQ(own[1]->colors.at("_Color"), Color::Blue());
  EXPECT_NE(own[1], Ref<Material>(blue.get()));
  // A second read returns the same copies; making new ones per call would lose changes made to the
  // first set.
  EXPECT_EQ(r.Materials(), own);
  r.SetSharedMaterials({Ref<Material>(), Ref<Material>(red.get())});
  const std::vector<Ref<Material>> holes = r.Materials();
  EXPECT_FALSE(holes[0]);  // an empty slot stays empty
  EXPECT_TRUE(holes[1]);
}

TEST_F(RenderFixture, MaterialCopiesDieWithTheirRenderer) {
  Ref<engine::SceneObject> o = engine.Create("R");
  MeshRenderer& r = o->AddComponent<MeshRenderer>();
  r.SetSharedMaterial(Ref<Material>(red.get()));
  Ref<Material> own = r.Material();
  engine::Destroy(*o);
  // The destruction is checked after one step of the engine. The Ref to the copy then tests false,
  // while `red`, which the renderer merely shared, lives on.
  engine.Step(1);
  EXPECT_FALSE(own);
  EXPECT_TRUE(red->IsAlive());
}

TEST_F(RenderFixture, CloneSharesTheSlotsAndCopiesOnItsOwnAccess) {
  Ref<engine::SceneObject> o = engine.Create("Tile");
  MeshRenderer& r = o->AddComponent<MeshRenderer>();
  r.SetSharedMaterial(Ref<Material>(red.get()));
  // The Bounds constructor takes a centre and a full size, while `extents` is half of it: a height
  // of 0.5 reads back as 0.25.
  r.SetBounds(engine::Bounds({0, 0.25f, 0}, {1, 0.5f, 1}));
  Ref<Material> mine = r.Material();
  Ref<engine::SceneObject> copy = engine::Instantiate(*o);
  ASSERT_TRUE(copy);
  Ref<MeshRenderer> cr = copy->GetComponent<MeshRenderer>();
  EXPECT_EQ(cr->GetBounds().extents.y, 0.25f);
  EXPECT_EQ(cr->SharedMaterial(), mine);  // as assigned at the time of the copy
  // The clone's slot refers to the original's copy without owning it, so its first access copies
  // again. The source is already named "Red (Instance)", hence the doubled suffix.
  Ref<Material> theirs = cr->Material();
  EXPECT_NE(theirs, mine);
  EXPECT_EQ(theirs->Name(), "Red (Instance) (Instance)");
}

TEST(GraphicsTest, BlitCopiesPixelsOfEqualSizes) {
  engine::test::TestEngine engine;
  Texture a(1, 1);
  Texture b(1, 1);
  Texture c(2, 1);
  a.Pixels() = {1, 2, 3, 4};
  EXPECT_TRUE(engine::Graphics::Blit(a, b));
  EXPECT_EQ(b.Pixels(), a.Pixels());
  EXPECT_FALSE(engine::Graphics::Blit(a, c));
  // A refused blit leaves the target alone: 2 x 1 pixels of four bytes are still the eight zeros
  // the texture started with.
  EXPECT_EQ(c.Pixels(), std::vector<std::uint8_t>(8, 0));
  // The count covers both blits, so the successful one must not log an error.
  EXPECT_EQ(engine.Logs().Count(LogLevel::Error), 1);
}

TEST(GpuAnimationPlayerTest, RecordsWhatItIsAskedToPlay) {
  engine::test::TestEngine engine;
  // Play() only adds to a list here, so the test can compare the whole history in order; the
  // current animation is the last entry, or empty before the first call.
  auto& player = engine.Create("Crowd")->AddComponent<engine::GpuAnimationPlayer>();
  EXPECT_EQ(player.CurrentAnimation(), "");
  player.Play("Run");
  player.Play("Idle");
  EXPECT_EQ(player.Played(), (std::vector<std::string>{"Run", "Idle"}));
  EXPECT_EQ(player.CurrentAnimation(), "Idle");
}

TEST(RenderTypesTest, ClonesCopyRendererAndTextSettings) {
  engine::test::TestEngine engine;
  // The sprite is owned by the test and declared after the engine, so it is released before it.
  // The clone is expected to refer to this same sprite, not to a copy.
  auto sprite = std::make_unique<engine::Sprite>();
  Ref<engine::SceneObject> o = engine.Create("Cell");
  auto& sr = o->AddComponent<engine::SpriteRenderer>();
  sr.SetSprite(Ref<engine::Sprite>(sprite.get()));
  sr.SetColor(Color::Green());
  sr.SetEnabled(false);
  auto& text = o->AddComponent<engine::TextMesh>();
  text.SetText("3");
  auto& trail = o->AddComponent<engine::TrailRenderer>();
  // Gives the original one recorded point, so that a count of zero on the clone shows that points
  // are left behind while the trail time is carried over.
  trail.AddPosition({1, 0, 0});
  trail.SetTime(0.5f);
  Ref<engine::SceneObject> copy = engine::Instantiate(*o);
  ASSERT_TRUE(copy);
  Ref<engine::SpriteRenderer> csr = copy->GetComponent<engine::SpriteRenderer>();
  ASSERT_TRUE(csr);
  EXPECT_EQ(csr->Sprite(), sr.Sprite());
  EXPECT_EQ(csr->Color(), Color::Green());
  EXPECT_FALSE(csr->Enabled());
  EXPECT_EQ(copy->GetComponent<engine::TextMesh>()->Text(), "3");
  Ref<engine::TrailRenderer> ctrail = copy->GetComponent<engine::TrailRenderer>();
  EXPECT_EQ(ctrail->Time(), 0.5f);
  EXPECT_EQ(ctrail->PositionCount(), 0u);  // recorded points are not settings
  trail.Clear();
  EXPECT_EQ(trail.PositionCount(), 0u);
}

// The size (2, 2, 4) means extents (1, 1, 2). Scaling y by 0.5 gives centre (0, 0.5, 0) and
// extents (1, 0.5, 2); the quarter turn about y swaps x and z to (2, 0.5, 1). The local offset of
// 5 along z and the holder's 10 along x then put the centre at (10, 0.5, 5).
TEST(RendererBoundsTest, AuthoredBoxFollowsTheRenderersPlacement) {
  engine::test::TestEngine engine;
  Ref<engine::SceneObject> holder = engine.Create("Holder");
  holder->GetTransform().SetPosition({10, 0, 0});
  Ref<engine::SceneObject> o = engine.Create("Model", Ref<engine::Transform>(&holder->GetTransform()));
  auto& r = o->AddComponent<MeshRenderer>();
  r.SetBounds(engine::Bounds({0, 1, 0}, {2, 2, 4}));
  o->GetTransform().SetLocalPosition({0, 0, 5});
  o->GetTransform().SetLocalRotation(engine::Quaternion::Euler(0, 90, 0));  // depth along x now
  o->GetTransform().SetLocalScale({1, 0.5f, 1});
  const engine::Bounds world = r.WorldBounds();
  // The rotation goes through floating-point trigonometry, so the world box is compared with a
  // tolerance; the authored box below must match exactly.
  EXPECT_NEAR(world.center.x, 10, 1e-4);
  EXPECT_NEAR(world.center.y, 0.5f, 1e-4);
  EXPECT_NEAR(world.center.z, 5, 1e-4);
  EXPECT_NEAR(world.extents.x, 2, 1e-4);
  EXPECT_NEAR(world.extents.y, 0.5f, 1e-4);
  EXPECT_NEAR(world.extents.z, 1, 1e-4);
  EXPECT_EQ(r.GetBounds(), engine::Bounds({0, 1, 0}, {2, 2, 4})) << "the authored box itself is kept";
}

TEST(RendererBoundsTest, AuthoredBoxIsReadFromPrefabs) {
  engine::test::TestEngine engine;
  ASSERT_TRUE(engine.Assets().AddPrefab("Crate", R"({"format": 1, "root": {"name": "Crate", "components": [
      {"type": "MeshRenderer", "fields": {"bounds": {"center": [0, 0.5, 0], "extents": [1, 0.5, 2]}}}]}})"));
  Ref<engine::SceneObject> crate = engine.Instantiate("Crate");
  ASSERT_TRUE(crate);
  // Prefabs store half sizes under "extents" and the constructor takes full ones, so [1, 0.5, 2]
  // in the text equals a size of (2, 1, 4) here.
  EXPECT_EQ(crate->GetComponent<MeshRenderer>()->GetBounds(), engine::Bounds({0, 0.5f, 0}, {2, 1, 4}));
  EXPECT_EQ(engine.Logs().Count(LogLevel::Error), 0);
}


TEST(RendererSlotsTest, AssigningOverSlotsReadFromAPrefabKeepsEverySlot) {
  engine::test::TestEngine engine;
  // The name given here is the one that "asset" entries in the prefab and Load() look up, so both
  // assets are added before the prefab is instantiated.
  engine.Assets().AddAsset("Red", std::make_unique<engine::Material>("Red"));
  engine.Assets().AddAsset("Blue", std::make_unique<engine::Material>("Blue"));
  ASSERT_TRUE(engine.Assets().AddPrefab("Skin", R"({"format": 1, "root": {"name": "Skin", "components": [
      {"type": "MeshRenderer", "fields": {"sharedMaterials": [{"asset": "Red"}, {"asset": "Red"}]}}]}})"));
  Ref<engine::SceneObject> skin = engine.Instantiate("Skin");
  ASSERT_TRUE(skin);
  MeshRenderer& r = *skin->GetComponent<MeshRenderer>();
  // SetMaterial replaces the first slot only. The prefab filled two slots with "Red", and the
  // second has to survive with its material.
  r.SetMaterial(engine.Assets().Load<engine::Material>("Blue"));
  EXPECT_EQ(r.Material()->Name(), "Blue") << "assigned, not copied";
  ASSERT_EQ(r.SharedMaterials().size(), 2u);
  // The second slot still came from the prefab as a shared material, so reading it makes a copy,
  // while the assigned "Blue" in the first does not.
  EXPECT_EQ(r.Materials()[1]->Name(), "Red (Instance)");
  // Assigning as shared ends the first slot's ownership again, so the next Material() returns a
  // copy of "Red" instead of the asset.
  r.SetSharedMaterial(engine.Assets().Load<engine::Material>("Red"));
  EXPECT_EQ(r.Material()->Name(), "Red (Instance)");
}

}  // namespace
}  // namespace enginetest
