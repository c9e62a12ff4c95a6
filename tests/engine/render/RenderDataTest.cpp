// Render data: materials and their per-renderer copies, texture, sprite and material entries,
// image copies and the recording GPU animation player.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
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
using engine::json::Parse;

class RenderFixture : public ::testing::Test {
 protected:
  engine::test::TestEngine engine;
  std::unique_ptr<Material> red = std::make_unique<Material>("Red");
  std::unique_ptr<Material> blue = std::make_unique<Material>("Blue");

  RenderFixture() {
    red->SetMainColor(Color::Red());
    blue->SetMainColor(Color::Blue());
  }
};

TEST_F(RenderFixture, MaterialIsCopiedOnFirstAccessAndKept) {
  MeshRenderer& a = engine.Create("A")->AddComponent<MeshRenderer>();
  MeshRenderer& b = engine.Create("B")->AddComponent<MeshRenderer>();
  a.SetSharedMaterial(Ref<Material>(red.get()));
  b.SetSharedMaterial(Ref<Material>(red.get()));
  Ref<Material> own = a.Material();
  ASSERT_TRUE(own);
  EXPECT_NE(own, Ref<Material>(red.get()));
  EXPECT_EQ(own->Name(), "Red (Instance)");
  EXPECT_EQ(a.Material(), own);  // copied once
  EXPECT_EQ(a.SharedMaterial(), own);
  own->SetMainColor(Color::Green());
  EXPECT_EQ(red->MainColor(), Color::Red());  // the shared one and the other renderer keep theirs
  EXPECT_EQ(b.SharedMaterial()->MainColor(), Color::Red());
}

TEST_F(RenderFixture, AssignedMaterialIsTheRenderersOwnAndSlotsCopyOneByOne) {
  MeshRenderer& r = engine.Create("R")->AddComponent<MeshRenderer>();
  EXPECT_FALSE(r.Material());  // no slot
  r.SetMaterial(Ref<Material>(blue.get()));
  EXPECT_EQ(r.Material(), Ref<Material>(blue.get()));  // assigned: no copy
  r.SetSharedMaterials({Ref<Material>(red.get()), Ref<Material>(blue.get())});
  const std::vector<Ref<Material>> own = r.Materials();
  ASSERT_EQ(own.size(), 2u);
  EXPECT_EQ(own[0]->MainColor(), Color::Red());
  EXPECT_EQ(own[1]->MainColor(), Color::Blue());
  EXPECT_NE(own[1], Ref<Material>(blue.get()));
  EXPECT_EQ(r.Materials(), own);
}

TEST_F(RenderFixture, MaterialCopiesDieWithTheirRenderer) {
  Ref<engine::SceneObject> o = engine.Create("R");
  MeshRenderer& r = o->AddComponent<MeshRenderer>();
  r.SetSharedMaterial(Ref<Material>(red.get()));
  Ref<Material> own = r.Material();
  engine::Destroy(*o);
  engine.Step(1);
  EXPECT_FALSE(own);
  EXPECT_TRUE(red->IsAlive());
}

TEST_F(RenderFixture, MaterialPropertiesByKindWithFallbacks) {
  Material m("M", "Unlit");
  m.SetFloat("_Glossiness", 0.5f);
  m.SetVector("_Offset", {1, 2, 3, 4});
  EXPECT_EQ(m.Shader(), "Unlit");
  EXPECT_EQ(m.GetFloat("_Glossiness"), 0.5f);
  EXPECT_EQ(m.GetFloat("_Offset", -1), -1.0f);  // another kind
  EXPECT_EQ(m.GetVector("_Offset").w, 4.0f);
  EXPECT_EQ(m.MainColor(), Color::White());  // unset
  EXPECT_FALSE(m.MainTexture());
  auto copy = m.Clone();
  EXPECT_EQ(copy->GetFloat("_Glossiness"), 0.5f);
  EXPECT_EQ(copy->Shader(), "Unlit");
}

TEST_F(RenderFixture, MaterialEntryReadsEveryPropertyKindAndSkipsBadOnes) {
  Texture tex("Stone", 4, 4);
  std::vector<std::string> asked;
  auto m = Material::FromData(Parse(R"({"type": "Material", "shader": "Toon", "properties": {
      "_Color": "#FF000080", "_Glossiness": 0.25, "_Offset": [1, 2, 3, 4], "_MainTex": {"asset": "Stone"},
      "_Bad": true, "_Short": [1, 2]}})"),
                              "Rock", [&](const std::string& address) {
                                asked.push_back(address);
                                return Ref<Texture>(&tex);
                              });
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->Name(), "Rock");
  EXPECT_EQ(m->Shader(), "Toon");
  EXPECT_EQ(m->MainColor(), Color(1, 0, 0, 128.0f / 255.0f));
  EXPECT_EQ(m->GetFloat("_Glossiness"), 0.25f);
  EXPECT_EQ(m->GetVector("_Offset").z, 3.0f);
  EXPECT_EQ(m->MainTexture(), Ref<Texture>(&tex));
  EXPECT_EQ(asked, (std::vector<std::string>{"Stone"}));
  EXPECT_FALSE(m->HasProperty("_Bad"));
  EXPECT_FALSE(m->HasProperty("_Short"));
  EXPECT_EQ(engine.Logs().Count(LogLevel::Error), 2);
  auto none = [](const std::string&) { return Ref<Texture>(); };
  EXPECT_EQ(Material::FromData(Parse(R"({"shader": 3})"), "X", none), nullptr);
  EXPECT_EQ(Material::FromData(Parse(R"({"properties": []})"), "Y", none), nullptr);
}

struct TextureEntryCase {
  const char* name;
  const char* json;
  int width;  // 0: refused
  engine::TextureWrapMode wrap;
};

class TextureEntryTest : public ::testing::TestWithParam<TextureEntryCase> {};

TEST_P(TextureEntryTest, SizeAndWrapModeOrALoggedRefusal) {
  engine::test::TestEngine engine;
  const TextureEntryCase& c = GetParam();
  auto t = Texture::FromData(Parse(c.json), "T");
  if (c.width == 0) {
    EXPECT_EQ(t, nullptr);
    EXPECT_EQ(engine.Logs().Count(LogLevel::Error), 1);
    return;
  }
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->Width(), c.width);
  EXPECT_EQ(t->WrapMode(), c.wrap);
  EXPECT_TRUE(t->Pixels().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Entries, TextureEntryTest,
    ::testing::Values(TextureEntryCase{"Plain", R"({"width": 8, "height": 2})", 8, engine::TextureWrapMode::Repeat},
                      TextureEntryCase{"Clamped", R"({"width": 3, "height": 3, "wrapMode": "Clamp"})", 3,
                                       engine::TextureWrapMode::Clamp},
                      TextureEntryCase{"NoHeight", R"({"width": 3})", 0, {}},
                      TextureEntryCase{"TooWide", R"({"width": 16385, "height": 1})", 0, {}},
                      TextureEntryCase{"Huge", R"({"width": 18446744073709551615, "height": 1})", 0, {}},
                      TextureEntryCase{"Fractional", R"({"width": 2.5, "height": 1})", 0, {}},
                      TextureEntryCase{"UnknownWrap", R"({"width": 1, "height": 1, "wrapMode": "Tile"})", 0, {}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(TextureTest, PngHeaderGivesTheSizeAndOtherFilesAreRefused) {
  engine::test::TestEngine engine;
  const auto dir = std::filesystem::temp_directory_path() / ("render_data_test_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const unsigned char header[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                  0,    0,   1,   0,   0,    0,    0,    64,   8, 6, 0, 0,  0};
  {
    std::ofstream png(dir / "icon.png", std::ios::binary);
    png.write(reinterpret_cast<const char*>(header), sizeof(header));
    std::ofstream text(dir / "fake.png");
    text << "not a picture at all, only text";
  }
  auto t = Texture::FromPngFile(dir / "icon.png", "Icon");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->Width(), 256);
  EXPECT_EQ(t->Height(), 64);
  EXPECT_EQ(Texture::FromPngFile(dir / "fake.png", "Fake"), nullptr);
  EXPECT_EQ(Texture::FromPngFile(dir / "missing.png", "Missing"), nullptr);
  EXPECT_EQ(engine.Logs().Count(LogLevel::Error), 2);
  std::filesystem::remove_all(dir);
}

TEST(TextureTest, PixelsMustMatchTheSize) {
  engine::test::TestEngine engine;
  Texture t("T", 2, 1);
  EXPECT_FALSE(t.SetPixels(std::vector<std::uint8_t>(7)));
  EXPECT_TRUE(t.Pixels().empty());
  EXPECT_TRUE(t.SetPixels(std::vector<std::uint8_t>(8, 9)));
  Texture bad("Bad", -4, 99999);
  EXPECT_EQ(bad.Width(), 0);
  EXPECT_EQ(bad.Height(), 0);
}

TEST(SpriteTest, EntryDefaultsToTheWholeTextureAndRefusesBadValues) {
  engine::test::TestEngine engine;
  Texture tex("Atlas", 64, 32);
  auto s = engine::Sprite::FromData(Parse(R"({"type": "Sprite", "texture": "Atlas"})"), "Whole", Ref<Texture>(&tex));
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->GetRect().width, 64.0f);
  EXPECT_EQ(s->GetRect().height, 32.0f);
  EXPECT_EQ(s->Pivot().x, 0.5f);
  EXPECT_EQ(s->PixelsPerUnit(), 100.0f);
  auto part = engine::Sprite::FromData(Parse(R"({"rect": [0, 16, 16, 16], "pivot": [0, 1], "pixelsPerUnit": 32})"),
                                       "Part", Ref<Texture>(&tex));
  ASSERT_NE(part, nullptr);
  EXPECT_EQ(part->GetRect().y, 16.0f);
  EXPECT_EQ(part->Pivot().y, 1.0f);
  EXPECT_EQ(part->PixelsPerUnit(), 32.0f);
  for (const char* bad : {R"({"rect": [0, 0, 1]})", R"({"pivot": "centre"})", R"({"pixelsPerUnit": 0})",
                          R"({"rect": [0, 0, -1, 1]})"})
    EXPECT_EQ(engine::Sprite::FromData(Parse(bad), "Bad", Ref<Texture>()), nullptr) << bad;
  EXPECT_EQ(engine.Logs().Count(LogLevel::Error), 4);
}

TEST(GraphicsTest, BlitCopiesPixelsOfEqualSizes) {
  engine::test::TestEngine engine;
  Texture a("A", 1, 1);
  Texture b("B", 1, 1);
  Texture c("C", 2, 1);
  ASSERT_TRUE(a.SetPixels({1, 2, 3, 4}));
  EXPECT_TRUE(engine::Graphics::Blit(a, b));
  EXPECT_EQ(b.Pixels(), a.Pixels());
  EXPECT_FALSE(engine::Graphics::Blit(a, c));
  EXPECT_TRUE(c.Pixels().empty());
}

TEST(GpuAnimationPlayerTest, RecordsWhatItIsAskedToPlay) {
  engine::test::TestEngine engine;
  auto& player = engine.Create("Crowd")->AddComponent<engine::GpuAnimationPlayer>();
  EXPECT_EQ(player.CurrentAnimation(), "");
  player.Play("Run");
  player.Play("Idle");
  EXPECT_EQ(player.Played(), (std::vector<std::string>{"Run", "Idle"}));
  EXPECT_EQ(player.CurrentAnimation(), "Idle");
}

TEST(RenderTypesTest, ClonesCopyRendererAndTextSettings) {
  engine::test::TestEngine engine;
  auto sprite = std::make_unique<engine::Sprite>("Mark");
  Ref<engine::SceneObject> o = engine.Create("Cell");
  auto& sr = o->AddComponent<engine::SpriteRenderer>();
  sr.SetSprite(Ref<engine::Sprite>(sprite.get()));
  sr.SetColor(Color::Green());
  sr.SetEnabled(false);
  auto& text = o->AddComponent<engine::TextMesh>();
  text.SetText("3");
  auto& trail = o->AddComponent<engine::TrailRenderer>();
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

}  // namespace
}  // namespace enginetest
