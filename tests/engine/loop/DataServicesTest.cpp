// The engine's data side: the preference store opened at start and closed at the end, the
// stores installed while the engine is current, the lazily loaded localisation, the data folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include "engine/platform/UserDataFolder.h"
#include "engine/test/TestEngine.h"

namespace assettest {
namespace {

namespace fs = std::filesystem;
using engine::LogLevel;

class DataServicesTest : public ::testing::Test {
 protected:
  // Also cleared before the test, since an earlier run that was cut short may have left a folder
  // under the same process id.
  void SetUp() override { fs::remove_all(dir); }
  void TearDown() override { fs::remove_all(dir); }

  engine::EngineOptions Options() const {
    engine::EngineOptions o;
    o.logToStderr = false;
    o.dataPath = dir / "data";
    // Neither level of this path exists at first; the engine has to create both before it can open
    // the preference file.
    o.persistentDataPath = dir / "save" / "nested";
    return o;
  }

  // The process id keeps test processes that run at the same time out of each other's folders.
  fs::path dir = fs::temp_directory_path() / ("hexdata-" + std::to_string(::getpid()));
};

TEST_F(DataServicesTest, PreferencesLiveInThePersistentFolderAcrossEngineRuns) {
  {
    // The block ends this engine before the checks that follow, which need its stores closed.
    engine::Engine first(Options());
    // The static facades work on the stores of the running engine, so the current pointers must be
    // the very objects it owns.
    EXPECT_EQ(engine::Prefs::Current(), &first.GetData().Prefs());
    EXPECT_EQ(engine::AssetStore::Current(), &first.GetData().Assets());
    EXPECT_EQ(engine::BuiltinResources::Current(), &first.GetData().Resources());
    EXPECT_EQ(first.GetData().Assets().Root(), dir / "data" / "bundles");
    EXPECT_EQ(first.GetData().Resources().Root(), dir / "data" / "resources");
    engine::Prefs::SetInt("FirstLaunch", 1);
    engine::Prefs::SetString("engine.l10n.language", "English");
    EXPECT_TRUE(fs::exists(dir / "save" / "nested" / "prefs.db"));
  }
  // Closed with its engine: no store is current and the facade refuses.
  EXPECT_FALSE(engine::Prefs::HasKey("FirstLaunch"));
  EXPECT_EQ(engine::Prefs::Current(), nullptr);
  EXPECT_EQ(engine::AssetStore::Current(), nullptr);

  // Opened on the same folders, so these values can only come from the file that the first engine
  // left behind.
  engine::Engine second(Options());
  EXPECT_EQ(engine::Prefs::GetInt("FirstLaunch"), 1);
  EXPECT_EQ(engine::Prefs::GetString("engine.l10n.language"), "English");
}

TEST_F(DataServicesTest, TestEngineTakesItsFoldersFromTheOptions) {
  engine::test::Options options;
  options.data = dir / "data";
  options.persistent = dir / "save";
  engine::test::TestEngine engine(options);
  EXPECT_EQ(engine::platform::Folders::PersistentDataPath(), dir / "save");
  EXPECT_EQ(engine.Assets().Root(), dir / "data" / "bundles");
  engine::Prefs::SetInt("k", 1);
  EXPECT_FALSE(fs::exists(dir / "save" / "prefs.db"));  // preferences in memory
  // The value set through the facade is visible in the engine's own store, although no file was
  // written.
  EXPECT_EQ(engine.Prefs().GetInt("k"), 1);
}

// Engines nest like scopes: the newer one installs its stores as current and, when it ends, puts
// back those that were current before. Inner must therefore end before outer.
TEST_F(DataServicesTest, NestedEnginesRestoreTheOuterStores) {
  engine::Engine outer(Options());
  engine::Prefs::SetInt("who", 1);
  {
    engine::test::TestEngine inner;
    EXPECT_EQ(engine::Prefs::Current(), &inner.Prefs());
    EXPECT_FALSE(engine::Prefs::HasKey("who"));  // each test engine starts with empty preferences
    engine::Prefs::SetInt("who", 2);
  }
  EXPECT_EQ(engine::Prefs::Current(), &outer.GetData().Prefs());
  // The inner engine's 2 went to its own store, so the outer value is still 1.
  EXPECT_EQ(engine::Prefs::GetInt("who"), 1);
}

TEST_F(DataServicesTest, LocalisationLoadsFromTheEngineStoresOnFirstUse) {
  engine::test::TestEngine engine;
  // The language and both tables are put in place before the first localisation call, because that
  // call is what loads them.
  engine.Prefs().SetString("engine.l10n.language", "Deutsch");
  engine.Assets().AddText("L10nLanguages", "Name,Code,Enabled\nEnglish,en,true\nDeutsch,de,true\n");
  engine.Assets().AddText("L10nTerms", "Term,English,Deutsch\nHello,Hello,Hallo\n");
  // First use: loads the tables and takes the language from the preference.
  EXPECT_EQ(engine::l10n::Localization::CurrentLanguage(), "Deutsch");
  EXPECT_EQ(engine::l10n::Localization::Translate("Hello"), "Hallo");
  // Switching also writes the preference, so the choice is kept for the next load.
  EXPECT_TRUE(engine::l10n::Localization::SetCurrentLanguage("English"));
  EXPECT_EQ(engine.Prefs().GetString("engine.l10n.language"), "English");
  EXPECT_EQ(engine::l10n::Localization::Translate("Hello"), "Hello");

  // Used before the tables were there: read again once the store changes.
  engine::test::TestEngine early;
  // With no table to look in, the term itself comes back and an error is logged.
  EXPECT_EQ(engine::l10n::Localization::Translate("Hello"), "Hello");
  EXPECT_TRUE(early.Logs().ContainsSubstring(LogLevel::Error, "Localisation asset 'L10nTerms' is missing"));
  early.Assets().AddText("L10nLanguages", "Name,Code,Enabled\nDeutsch,de,true\n");
  early.Assets().AddText("L10nTerms", "Term,Deutsch\nHello,Hallo\n");
  // Adding the assets makes the next call load again. No language preference is set here, and
  // Deutsch is the only language in the new table, so it is used.
  EXPECT_EQ(engine::l10n::Localization::Translate("Hello"), "Hallo");
}

TEST(UserDataFolder, FollowsTheUsersDataDirectory) {
  const char* savedXdg = std::getenv("XDG_DATA_HOME");
  const char* savedHome = std::getenv("HOME");
  // The values are copied because changing the environment can invalidate the pointers from
  // getenv. After this the pointers serve only to tell an unset variable from an empty one.
  const std::string xdg = savedXdg ? savedXdg : "", home = savedHome ? savedHome : "";
  const struct {
    const char* xdg;
    const char* home;
    std::optional<fs::path> expected;
  } cases[] = {{"/x/share", "/home/u", "/x/share/game"},
               {nullptr, "/home/u", "/home/u/.local/share/game"},
               {"relative", "/home/u", "/home/u/.local/share/game"},
               {nullptr, nullptr, std::nullopt},  // no shared temporary folder in its place
               {"relative", "relative", std::nullopt}};
  // A null entry means the variable is unset. A relative XDG_DATA_HOME is ignored in favour of
  // HOME, and if HOME is also missing or relative the result is empty.
  for (const auto& c : cases) {
    if (c.xdg) ::setenv("XDG_DATA_HOME", c.xdg, 1); else ::unsetenv("XDG_DATA_HOME");
    if (c.home) ::setenv("HOME", c.home, 1); else ::unsetenv("HOME");
    EXPECT_EQ(engine::platform::UserDataFolder("game"), c.expected);
  }
  // The environment belongs to the whole process, so it is put back for the tests that follow; a
  // variable that was unset is unset again, not left empty.
  if (savedXdg) ::setenv("XDG_DATA_HOME", xdg.c_str(), 1); else ::unsetenv("XDG_DATA_HOME");
  if (savedHome) ::setenv("HOME", home.c_str(), 1); else ::unsetenv("HOME");
}

}  // namespace
}  // namespace assettest
