// Assets whose references lead back to themselves or nest too deep: refused with one error naming
// the chain, in the bundles, the built-in resources and nested prefabs alike; no crash.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <ostream>
#include <string>

#include "engine/test/TestEngine.h"
#include "tests/engine/assets/PrefabTestTypes.h"

namespace assettest {
namespace {

namespace fs = std::filesystem;
using engine::LogLevel;
using engine::test::TestEngine;

// A sprite entry whose texture is `texture`.
std::string SpriteEntry(const std::string& name, const std::string& texture) {
  // The names go into the JSON as they are, without escaping, so they must not contain quotes or
  // backslashes.
  return R"({"type": "Sprite", "name": ")" + name + R"(", "texture": ")" + texture + R"("})";
}

// s0 -> s1 -> ... -> s<n-1> -> "white".
std::string SpriteLadder(int n) {
  // Each entry begins with a comma, so the result has to follow another entry in the list.
  std::string entries;
  for (int i = 0; i < n; ++i)
    entries += ", " + SpriteEntry("s" + std::to_string(i), i + 1 < n ? "s" + std::to_string(i + 1) : "white");
  return entries;
}

// Writes a small bundle and a resource folder to a temporary directory for each test, mixing sound
// assets with ones that refer in circles, and points the engine at both.
class AssetChainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTestTypes();
    // Clears what an earlier run that did not reach TearDown may have left under the same name.
    fs::remove_all(root);
    // The bundle listed as "main" is the directory bundles/main written next.
    Write("bundles/versions.json", R"({"version": "1", "bundles": [{"file": "main"}]})");
    Write("bundles/main/loops.assets.json",
          R"({"assets": [{"type": "Texture", "name": "white", "width": 2, "height": 2}, )" +
              SpriteEntry("icon", "white") + ", " + SpriteEntry("selfie", "selfie") + ", " + SpriteEntry("ping", "pong") +
              ", " + SpriteEntry("pong", "ping") + ", " + SpriteEntry("viaLoop", "ping") + R"(,
              {"type": "Material", "name": "mirror", "properties": {"_MainTex": {"asset": "mirror"}}},
              {"type": "Material", "name": "paint", "properties": {"_MainTex": {"asset": "canvas"}}})" +
              ", " + SpriteEntry("canvas", "paint") + SpriteLadder(20) + "]}");
    // Resources refer to each other by their path below the root without the extension, so
    // "Loop/b" is the file Loop/b.json, whatever the "name" inside says.
    Write("resources/Loop/a.json", SpriteEntry("a", "Loop/b"));
    Write("resources/Loop/b.json", SpriteEntry("b", "Loop/a"));
    Write("resources/Loop/self.json", R"({"type": "Material", "properties": {"_MainTex": {"asset": "Loop/self"}}})");
    Write("resources/Loop/white.json", R"({"type": "Texture", "width": 2, "height": 2})");
    Write("resources/Loop/fine.json", SpriteEntry("fine", "Loop/white"));
    // Opening the bundles succeeds in spite of the circular entries; the faults come to light when
    // one of them is loaded.
    ASSERT_TRUE(engine.Assets().Initialize(root / "bundles"));
    engine.Resources().SetRoot(root / "resources");
  }
  void TearDown() override { fs::remove_all(root); }
  void Write(const std::string& rel, const std::string& text) {
    fs::create_directories((root / rel).parent_path());
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // the engine reads it.
    std::ofstream(root / rel, std::ios::binary) << text;
  }

  // The process id in the name keeps test processes that run side by side out of each other's
  // files.
  fs::path root = fs::temp_directory_path() / ("hexchain-" + std::to_string(::getpid()));
  TestEngine engine;
};

// One faulty asset to load and the whole error message expected for it.
struct ChainCase {
  const char* name;
  bool resource;        // a built-in resource, else a bundle asset
  const char* address;  // what is loaded
  const char* error;    // the one error logged
};

void PrintTo(const ChainCase& c, std::ostream* os) {
  *os << c.name;
}

class AssetChainRefusalTest : public AssetChainTest, public ::testing::WithParamInterface<ChainCase> {};

TEST_P(AssetChainRefusalTest, RefusedWithOneErrorNamingTheChain) {
  const ChainCase& c = GetParam();
  auto load = [&] {
    return c.resource ? engine.Resources().LoadObject(c.address) : engine.Assets().LoadObject(c.address);
  };
  EXPECT_EQ(load(), nullptr);
  // A single error for the asset asked for, even where several assets take part in the chain.
  EXPECT_EQ(engine.Logs().Count(LogLevel::Error), 1);
  EXPECT_TRUE(engine.Logs().Contains(LogLevel::Error, c.error)) << engine.Logs().Entries().front().text;
  // Refused again on the next load, and what is sound still loads.
  EXPECT_EQ(load(), nullptr);
  EXPECT_TRUE(engine.Assets().Load<engine::Sprite>("icon"));
  EXPECT_TRUE(engine.Resources().Load<engine::Sprite>("Loop/fine"));
  // The refusal is reported again on the second load, giving two errors, while the sound sprite
  // and resource in between add none.
  EXPECT_EQ(engine.Logs().Count(LogLevel::Error), 2);
}

// The chain starts at the loaded asset and ends at the first name met twice, so viaLoop is listed
// although it is not part of the circle. TooDeep loads s0 of a ladder of twenty and names s0 to
// s16: the seventeenth asset is the one beyond the limit of 16.
INSTANTIATE_TEST_SUITE_P(
    Chains, AssetChainRefusalTest,
    ::testing::Values(
        ChainCase{"SelfReferringSprite", false, "selfie",
                  "Asset 'selfie' refers to itself: selfie -> selfie; none of them is loaded"},
        ChainCase{"TwoSpriteCycle", false, "ping", "Asset 'ping' refers to itself: ping -> pong -> ping; none of them is loaded"},
        ChainCase{"SpriteLeadingIntoACycle", false, "viaLoop",
                  "Asset 'viaLoop' refers to itself: viaLoop -> ping -> pong -> ping; none of them is loaded"},
        ChainCase{"SelfReferringMaterial", false, "mirror",
                  "Asset 'mirror' refers to itself: mirror -> mirror; none of them is loaded"},
        ChainCase{"MaterialSpriteCycle", false, "paint",
                  "Asset 'paint' refers to itself: paint -> canvas -> paint; none of them is loaded"},
        ChainCase{"TooDeep", false, "s0",
                  "Asset 's0' refers deeper than 16 assets: s0 -> s1 -> s2 -> s3 -> s4 -> s5 -> s6 -> s7 -> s8 -> s9 "
                  "-> s10 -> s11 -> s12 -> s13 -> s14 -> s15 -> s16; none of them is loaded"},
        ChainCase{"ResourceSpriteCycle", true, "Loop/a",
                  "Resource 'Loop/a' refers to itself: Loop/a -> Loop/b -> Loop/a; none of them is loaded"},
        ChainCase{"SelfReferringResourceMaterial", true, "Loop/self",
                  "Resource 'Loop/self' refers to itself: Loop/self -> Loop/self; none of them is loaded"}),
    [](const auto& c) { return std::string(c.param.name); });

// Prefabs nesting themselves or nesting too deep build nothing.
TEST_F(AssetChainTest, SelfNestingAndTooDeepPrefabsBuildNothing) {
  // Adding a prefab that nests itself is accepted; the nesting is followed, and refused, when it
  // is instantiated.
  ASSERT_TRUE(engine.Assets().AddPrefab("Self", R"({"format": 1, "root": {"name": "S", "children": [{"prefab": "Self"}]}})"));
  // P0 to P39 each nest the next, and P39 ends the row. Starting at P0 is 40 deep, while starting
  // at P8 leaves 39 - 8 + 1 = 32.
  for (int i = 0; i < 40; ++i) {
    const std::string next = i + 1 < 40 ? R"(, "children": [{"prefab": "P)" + std::to_string(i + 1) + R"("}])" : "";
    ASSERT_TRUE(engine.Assets().AddPrefab("P" + std::to_string(i),
                                          R"({"format": 1, "root": {"name": "N)" + std::to_string(i) + "\"" + next + "}}"));
  }
  // Compared again after both refusals, to show that no half-built objects stay in the world.
  const std::size_t before = engine.GetEngine().GetWorld().ObjectCount();
  EXPECT_FALSE(engine.Instantiate("Self"));
  EXPECT_TRUE(engine.Logs().Contains(LogLevel::Error, "Prefab 'Self': prefab 'Self' nests itself: Self -> Self"));
  EXPECT_FALSE(engine.Instantiate("P0"));
  std::string chain = "P0";
  // The message runs up to P32, the thirty-third name and the first past the limit, hence the
  // inclusive bound.
  for (int i = 1; i <= 32; ++i) chain += " -> P" + std::to_string(i);
  EXPECT_TRUE(engine.Logs().Contains(LogLevel::Error, "Prefab 'P0': prefabs nest deeper than 32 levels: " + chain));
  EXPECT_EQ(engine.Logs().Count(LogLevel::Error), 2);
  EXPECT_EQ(engine.GetEngine().GetWorld().ObjectCount(), before);
  EXPECT_TRUE(engine.Instantiate("P8"));  // 32 prefabs deep: within the limit
}

}  // namespace
}  // namespace assettest
