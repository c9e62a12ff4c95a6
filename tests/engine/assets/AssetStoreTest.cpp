/*
 * Checks text loading through the asset store and through the built-in resources, each with its
 * own folder below one temporary root. The store finds assets by bare address after Initialize has
 * indexed the bundles; an override root has to be set before that to take part. Built-in resources
 * need just a root and are found by relative path without extension.
 */
#include "engine/assets/AssetStore.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <vector>

#include "engine/assets/Prefab.h"
#include "engine/log/Debug.h"
#include "engine/test/LogCapture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class AssetStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::remove_all(root);
    // Write makes the missing parent folders, so the root comes into being here.
    Write("bundles/versions.json", R"({"version": "1", "bundles": [{"file": "tables"}]})");
    Write("bundles/tables/ConfLevels.csv", "\xEF\xBB\xBFID,Name\n1,a\n");
    Write("bundles/tables/UITips.prefab.json", "{}");
    Write("resources/Settings/GameConfig.json", "\xEF\xBB\xBF{\"a\":1}");
    Write("resources/Tables/Rules.csv", "ID\n");
    // Lies beside the resources folder, where ../secret would lead if it were followed.
    Write("secret.txt", "outside");
  }
  void TearDown() override { fs::remove_all(root); }
  void Write(const std::string& rel, const std::string& text) {
    fs::create_directories((root / rel).parent_path());
    std::ofstream(root / rel, std::ios::binary) << text;
  }

  fs::path root = fs::temp_directory_path() / ("hexstore-" + std::to_string(::getpid()));
  test::LogCapture capture;
  CaptureSink* logs = &capture.Sink();
};

TEST_F(AssetStoreTest, TextAssetsByAddressWithoutByteOrderMark) {
  AssetStore store;
  ASSERT_TRUE(store.Initialize(root / "bundles"));
  EXPECT_EQ(store.LoadText("ConfLevels"), "ID,Name\n1,a\n");
  EXPECT_FALSE(store.LoadText("UITips"));  // a prefab is not a text asset
  EXPECT_FALSE(store.LoadText("Missing"));
  EXPECT_TRUE(store.AddText("Extra", "\xEF\xBB\xBFhello"));
  EXPECT_EQ(store.LoadText("Extra"), "hello");
  // The address belongs to a bundled file, so the text is refused and the file is still served
  // afterwards.
  EXPECT_FALSE(store.AddText("ConfLevels", "shadow"));
  EXPECT_EQ(store.LoadText("ConfLevels"), "ID,Name\n1,a\n");
}

TEST_F(AssetStoreTest, ACopiedBundleIsServedInPlaceOfTheShippedOne) {
  Write("bundles/versions.json", R"({"version": "1", "bundles": [{"file": "tables"}, {"file": "art"}]})");
  Write("bundles/art/Palette.txt", "shipped");
  // Holds no UITips prefab, unlike the shipped tables folder, which tells replacement apart from
  // merging.
  Write("persistent/Bundles/tables/ConfLevels.csv", "ID,Name\n2,b\n");
  // A plain file where a folder is expected does not count as an override, so art stays with the
  // shipped bundle.
  Write("persistent/Bundles/art", "a file is no bundle folder");
  Write("persistent/Bundles/extra/Unlisted.txt", "not in the version file");
  AssetStore store;
  store.SetOverrideRoot(root / "persistent" / "Bundles");
  ASSERT_TRUE(store.Initialize(root / "bundles"));
  EXPECT_EQ(store.LoadText("ConfLevels"), "ID,Name\n2,b\n");
  EXPECT_FALSE(store.Load<Prefab>("UITips")) << "the whole shipped bundle is replaced";
  EXPECT_EQ(store.LoadText("Palette"), "shipped");
  EXPECT_FALSE(store.LoadText("Unlisted")) << "only bundles the shipped version file lists";
  // The order is that of the version file, with the folder that was really used for each bundle.
  EXPECT_EQ(store.Index().BundleFolders(),
            (std::vector<fs::path>{root / "persistent" / "Bundles" / "tables", root / "bundles" / "art"}));
}

TEST_F(AssetStoreTest, BuiltinResourcesByPathWithoutExtension) {
  BuiltinResources res;
  res.SetRoot(root / "resources");
  // One file is .json and the other .csv; the caller names neither extension.
  EXPECT_EQ(res.LoadText("Settings/GameConfig"), "{\"a\":1}");
  EXPECT_EQ(res.LoadText("Tables/Rules"), "ID\n");
  EXPECT_FALSE(res.LoadText("Settings/Nothing"));
  // An absent resource gives no text and logs nothing, whereas the refused paths below log one
  // error each.
  EXPECT_EQ(logs->Count(LogLevel::Error), 0);
  for (const char* bad : {"../secret", "/etc/passwd", "Settings\\GameConfig", ""})
    EXPECT_FALSE(res.LoadText(bad)) << bad;
  EXPECT_EQ(logs->Count(LogLevel::Error), 4);
  // Added text needs no file behind it and is found by the same kind of path.
  res.AddText("Settings/Mem", "m");
  EXPECT_EQ(res.LoadText("Settings/Mem"), "m");
}

}  // namespace
}  // namespace engine
