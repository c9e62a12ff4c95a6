/*
 * Exercises the asset index and the path helpers beside it, the index against real files in a
 * temporary folder. The fixture provides an empty root and a log capture; a test writes a version
 * file and bundle folders, calls Build and then looks at lookups and log entries. Build still
 * succeeds when a bundle is skipped or an address is taken, so the counted errors tell as much as
 * the return values. The path tests work on text alone and need no folder.
 */
#include "engine/assets/AssetIndex.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "engine/assets/SafePath.h"
#include "engine/log/Debug.h"
#include "engine/test/LogCapture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class AssetIndexTest : public ::testing::Test {
 protected:
  // An earlier run that died may have left files under the same process id, so the root is emptied
  // before it is made.
  void SetUp() override {
    fs::remove_all(root);
    fs::create_directories(root);
  }
  void TearDown() override { fs::remove_all(root); }
  // Creates the folders on the way, as an ofstream does not. Binary mode writes the bytes
  // unchanged.
  void Write(const fs::path& rel, const std::string& text) {
    fs::create_directories((root / rel).parent_path());
    std::ofstream(root / rel, std::ios::binary) << text;
  }

  // The process id keeps test programs that run side by side out of each other's folders.
  fs::path root = fs::temp_directory_path() / ("hexassets-" + std::to_string(::getpid()));
  test::LogCapture capture;
  // Taken from capture, so it must be declared after it: members are initialised in declaration
  // order.
  CaptureSink* logs = &capture.Sink();
};

TEST_F(AssetIndexTest, BundlesAreIndexedByBareNameAndKind) {
  Write("versions.json", R"({"version": "1.0.3", "bundles": [{"file": "tables"}, {"file": "ui"}]})");
  Write("tables/ConfLevels.csv", "ID\n1\n");
  Write("tables/notes.md", "not an asset");
  Write("ui/UITips.prefab.json", "{}");
  Write("ui/Unit.controller.json", "{}");
  Write("ui/icon.png", "png");
  // Of the three entries click alone is usable: Banana is no known type and the Sprite has no
  // name.
  Write("ui/audio.assets.json", R"({"assets": [{"type": "AudioClip", "name": "click", "length": 0.4},
                                               {"type": "Banana", "name": "odd"}, {"type": "Sprite"}]})");
  AssetIndex index;
  ASSERT_TRUE(index.Build(root));
  EXPECT_EQ(index.Version(), "1.0.3");
  struct Want {
    const char* address;
    AssetKind kind;
  } wants[] = {{"ConfLevels", AssetKind::Text},
               {"UITips", AssetKind::Prefab},
               {"Unit", AssetKind::AnimatorController},
               {"icon", AssetKind::Texture},
               {"click", AssetKind::AudioClip}};
  for (const auto& w : wants) {
    const AssetEntry* e = index.Find(w.address);
    ASSERT_NE(e, nullptr) << w.address;
    EXPECT_EQ(e->kind, w.kind) << w.address;
  }
  // The loop above has already asserted that click exists, so the pointer is used unchecked.
  EXPECT_EQ(index.Find("click")->data["length"].get<double>(), 0.4);
  EXPECT_EQ(index.Find("notes"), nullptr);
  // A manifest contributes its entries, not an asset under its own file name.
  EXPECT_EQ(index.Find("audio"), nullptr);
  EXPECT_EQ(index.Size(), 5u);
  EXPECT_EQ(logs->Count(LogLevel::Error), 2);  // the two bad manifest entries
}

TEST_F(AssetIndexTest, DuplicateAddressKeepsTheFirstAndLogs) {
  Write("versions.json", R"({"bundles": [{"file": "a"}, {"file": "b"}]})");
  Write("a/Conf.csv", "first");
  Write("b/Conf.txt", "second");
  AssetIndex index;
  ASSERT_TRUE(index.Build(root));
  // Extensions are not part of an address, so Conf.csv and Conf.txt collide. Bundle a is listed
  // first and wins.
  EXPECT_EQ(index.Find("Conf")->bundle, "a");
  EXPECT_TRUE(logs->ContainsSubstring(LogLevel::Error, "Duplicate asset address 'Conf' in " +
                                                           (root / "b" / "Conf.txt").string() + "; keeping " +
                                                           (root / "a" / "Conf.csv").string()));

  // An entry added in memory is named as such.
  EXPECT_FALSE(index.Add({"Conf", AssetKind::Text, {}, "", {}}));
  EXPECT_TRUE(logs->ContainsSubstring(LogLevel::Error, "Duplicate asset address 'Conf' in memory; keeping"));
  ASSERT_TRUE(index.Add({"Made", AssetKind::Text, {}, "", {}}));
  EXPECT_FALSE(index.Add({"Made", AssetKind::Text, root / "c" / "Made.txt", "c", {}}));
  // The kept entry was added with an empty path, so the message says memory where a file path
  // would stand.
  EXPECT_TRUE(logs->ContainsSubstring(LogLevel::Error, "; keeping memory"));
}

TEST_F(AssetIndexTest, UnsafeOrMissingBundlesAreSkippedWithAnError) {
  // Four of the five are refused: one climbs out of the root, one is absolute, one has no folder
  // and one has no file key. Each costs one error, and ok is still indexed.
  Write("versions.json",
        R"({"bundles": [{"file": "../outside"}, {"file": "/etc"}, {"file": "gone"}, {"x": 1}, {"file": "ok"}]})");
  Write("ok/T.csv", "x");
  AssetIndex index;
  ASSERT_TRUE(index.Build(root));
  EXPECT_EQ(index.Bundles(), std::vector<std::string>{"ok"});
  EXPECT_EQ(logs->Count(LogLevel::Error), 4);
}

// Three failures in turn: no version file, text that is not JSON, and JSON without a bundle list.
TEST_F(AssetIndexTest, UnusableVersionFileFailsTheBuild) {
  AssetIndex index;
  EXPECT_FALSE(index.Build(root));
  Write("versions.json", "{ not json");
  EXPECT_FALSE(index.Build(root));
  Write("versions.json", R"({"version": "1"})");
  EXPECT_FALSE(index.Build(root));
  EXPECT_EQ(logs->Count(LogLevel::Error), 3);
}

TEST(SafePathTest, RefusesPathsThatLeaveTheRoot) {
  test::LogCapture capture;
  CaptureSink* logs = &capture.Sink();
  const fs::path root = "/data/resources";
  EXPECT_EQ(ResolveUnder(root, "Settings/GameConfig.json", "resource"), root / "Settings/GameConfig.json");
  // The path a/.. would end at the root itself and is refused all the same.
  for (const char* bad : {"", "/etc/passwd", "../secret", "Settings/../../x", "a\\b", "a/.."})
    EXPECT_FALSE(ResolveUnder(root, bad, "resource")) << bad;
  EXPECT_EQ(logs->Count(LogLevel::Error), 6);
  for (const char* ok : {"tables", "a.b"}) EXPECT_TRUE(IsPlainName(ok)) << ok;
  for (const char* bad : {"", ".", "..", "a/b", "a\\b"}) EXPECT_FALSE(IsPlainName(bad)) << bad;
}

TEST(SafePathTest, TextLosesItsByteOrderMarkOnly) {
  // A hex escape swallows any hex digits that follow, so text placed right after the mark must not
  // begin with 0-9 or A-F.
  EXPECT_EQ(StripByteOrderMark("\xEF\xBB\xBFID,Name"), "ID,Name");
  EXPECT_EQ(StripByteOrderMark("ID"), "ID");
  // Two of the three mark bytes are no mark and stay.
  EXPECT_EQ(StripByteOrderMark("\xEF\xBB"), "\xEF\xBB");
}

}  // namespace
}  // namespace engine
