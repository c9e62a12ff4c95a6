// The asset-system launcher: the command line, the hot-update copy on temporary folders (names
// checked before anything is touched), the loader's steps and the copied bundles being served.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/assets/Prefab.h"
#include "engine/platform/Platform.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Scenes.h"
#include "engine/tasks/CompletionSource.h"
#include "engine/test/TempFolder.h"
#include "engine/test/TestEngine.h"
#include "game/shell/BattleSystemLauncher.h"
#include "game/shell/BundleLoadPipeline.h"
#include "game/shell/GameEngineLoaderStartup.h"
#include "game/shell/HotUpdateError.h"

namespace {

namespace fs = std::filesystem;

using Tree = std::map<std::string, std::string>;  // relative path -> content ("<dir>" for folders)

// Parent folders are made first because an ofstream does not create them. Binary mode keeps line
// ends byte for byte, and the temporary stream closes at the end of the statement, so the text can
// be read back at once.
void Write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

// A file that can't be opened gives an empty text, the same as an empty file, so a test for
// absence has to ask fs::exists.
std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Describes a folder as a sorted map, so two snapshots compare equal whatever order the file
// system lists entries in. Folders are entries too, which makes an empty folder count as a
// difference. A missing root gives an empty tree.
Tree Snapshot(const fs::path& root) {
  Tree tree;
  std::error_code ec;
  if (!fs::exists(root, ec)) return tree;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    const std::string rel = fs::relative(e.path(), root).string();
    tree[rel] = e.is_directory() ? "<dir>" : Read(e.path());
  }
  return tree;
}

// Gives each test its own engine over a temporary folder, plus short names for the source folder
// and the two target folders of the copy.
class HotUpdateFixture : public ::testing::Test {
 protected:
  // The body runs after te is built, so the streaming path is set on the platform that is current
  // once the engine exists.
  HotUpdateFixture() : te(MakeOptions(Root())) {
    engine::platform::Platform::Current()->SetStreamingAssetsPath(Root() / "streaming");
  }

  const fs::path& Root() const { return temp.Path(); }
  // Data and persistent folders both lie below the temporary root, so what a test writes there
  // stays out of real folders.
  static engine::test::Options MakeOptions(const fs::path& root) {
    engine::test::Options o;
    o.data = root / "data";
    o.persistent = root / "persistent";
    return o;
  }

  // H is the source passed after -hup, P receives the version file and the listed bundles, and S
  // receives the loose files. The fixture creates none of the three, so a test can take the
  // existence of P or S as proof that something was copied.
  fs::path H() const { return Root() / "hup"; }
  fs::path P() const { return Root() / "persistent" / "Bundles"; }
  fs::path S() const { return Root() / "streaming" / "Bundles"; }

  // A build with the bundle folder "alpha", the bundle file "gamma.bin", an extra file and a
  // sub-folder that is not part of it.
  void WriteBuild() {
    // Only alpha and gamma.bin are listed. alpha is a folder, so Extra.txt travels with it without
    // being named, while notes.txt and sub stay outside the list.
    Write(H() / "versions.json", R"({"version": "2", "bundles": [{"file": "alpha"}, {"file": "gamma.bin"}]})");
    Write(H() / "alpha" / "ConfLevels.csv", "ID\n2\n");
    Write(H() / "alpha" / "Extra.txt", "new");
    Write(H() / "gamma.bin", "gamma-2");
    Write(H() / "notes.txt", "read me");
    Write(H() / "sub" / "deep.txt", "deep");
  }

  // Replaces the whole command line. It has to run before the launcher or the loader starts,
  // because they read the arguments then.
  void SetArgs(std::vector<std::string> args) {
    engine::platform::Platform::Current()->application.commandLineArgs = std::move(args);
  }

  // temp must stay declared before te: members are built in this order, and te's options are made
  // from the path of temp.
  engine::test::TempFolder temp{"hotupdate"};
  engine::test::TestEngine te;
};

// One command line and the folder it should lead to; an empty path means the option gave no value.
struct ArgsCase {
  const char* name;
  std::vector<std::string> args;
  std::string path;
};

class ParseArgsTest : public HotUpdateFixture, public ::testing::WithParamInterface<ArgsCase> {};

TEST_P(ParseArgsTest, TakesTheArgumentAfterTheLastHup) {
  SetArgs(GetParam().args);
  std::vector<std::string> values;
  // The handler runs once for each -hup that has a following argument. Collecting the values shows
  // both that a later one overrides an earlier one and that a missing value calls nothing.
  BattleSystemLauncher::ParseCommandArgs(
      {{"-hup", [&values](const std::string& v) { values.push_back(v); }}});
  EXPECT_EQ(values.empty() ? std::string() : values.back(), GetParam().path);
}

// In LastOneWins, -hup at index 1 gives /tmp/h1 and -hup at index 4 gives /tmp/h2, so the last
// value is /tmp/h2. ProgramNameCounts shows that the search starts at index 0, and NotAPrefix that
// the option must match whole.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, ParseArgsTest,
    ::testing::Values(ArgsCase{"NoOption", {"game", "--headless"}, ""},
                      ArgsCase{"OneFolder", {"game", "-hup", "/tmp/h1"}, "/tmp/h1"},
                      ArgsCase{"LastArgumentIgnored", {"game", "--headless", "-hup"}, ""},
                      ArgsCase{"LastOneWins", {"game", "-hup", "/tmp/h1", "-x", "-hup", "/tmp/h2"}, "/tmp/h2"},
                      ArgsCase{"ProgramNameCounts", {"-hup", "/tmp/h0"}, "/tmp/h0"},
                      ArgsCase{"NotAPrefix", {"game", "-hupx", "/tmp/h1"}, ""}),
    [](const auto& tc) { return std::string(tc.param.name); });

// The trailing -hup has no value, so the path stays empty and a complete build at the source is
// left alone.
TEST_F(HotUpdateFixture, WithoutHupNothingIsCopied) {
  WriteBuild();
  const Tree before = Snapshot(H());
  SetArgs({"game", "-hup"});
  BattleSystemLauncher::OnInitialize();
  EXPECT_EQ(BattleSystemLauncher::hotUpdatePath, "");
  EXPECT_EQ(Snapshot(H()), before);
  EXPECT_FALSE(fs::exists(P()));
}

TEST_F(HotUpdateFixture, TheListedBundlesMoveAndTheRestIsCopied) {
  WriteBuild();
  // The old target differs from the build in three ways: a changed file, a file the build no
  // longer has, and a bundle that is a single file. Stale.txt would survive if the new folder were
  // merged into the old one.
  Write(P() / "alpha" / "ConfLevels.csv", "ID\n1\n");
  Write(P() / "alpha" / "Stale.txt", "old");
  Write(P() / "gamma.bin", "gamma-1");
  Write(S() / "notes.txt", "old notes");
  SetArgs({"game", "-hup", H().string()});
  BattleSystemLauncher::OnInitialize();
  EXPECT_EQ(BattleSystemLauncher::hotUpdatePath, H().string());

  EXPECT_EQ(Snapshot(P()), (Tree{{"versions.json", R"({"version": "2", "bundles": [{"file": "alpha"}, {"file": "gamma.bin"}]})"},
                                 {"alpha", "<dir>"},
                                 {"alpha/ConfLevels.csv", "ID\n2\n"},
                                 {"alpha/Extra.txt", "new"},
                                 {"gamma.bin", "gamma-2"}}))
      << "an old bundle is replaced whole";
  // Listed bundles are moved, but loose files are only copied, so notes.txt is found at both ends
  // afterwards. The folder sub is neither listed nor a file, so it stays at the source only.
  EXPECT_EQ(Snapshot(H()), (Tree{{"notes.txt", "read me"}, {"sub", "<dir>"}, {"sub/deep.txt", "deep"}}))
      << "the bundles and the version file are gone from the source";
  EXPECT_EQ(Snapshot(S()), (Tree{{"notes.txt", "read me"}})) << "files directly in the folder only";

  std::vector<std::string> lines;
  for (const auto& e : te.Logs().Entries())
    if (e.level == engine::LogLevel::Info) lines.push_back(e.text);
  // All Info lines are collected, so this also shows that the version file and notes.txt are
  // copied without one. The lines follow the order of the bundles array.
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "copy file, from: " + (H() / "alpha").string() + " to: " + (P() / "alpha").string(),
                       "copy file, from: " + (H() / "gamma.bin").string() + " to: " + (P() / "gamma.bin").string()}));
  EXPECT_EQ(te.Logs().Count(engine::LogLevel::Error), 0);
}

// A version file the launcher must refuse, named after what is wrong with it.
struct BadVersionCase {
  const char* name;
  std::string versionFile;
};

class BadVersionFileTest : public HotUpdateFixture, public ::testing::WithParamInterface<BadVersionCase> {};

// Refusal has to come before the first change. In ParentEntry the valid entry alpha stands before
// ../x, so a launcher that checked each name just before moving it would already have moved alpha.
TEST_P(BadVersionFileTest, LeavesBothFoldersUntouched) {
  WriteBuild();
  Write(H() / "versions.json", GetParam().versionFile);
  Write(P() / "alpha" / "ConfLevels.csv", "ID\n1\n");
  // Seen from the source folder, ../x is exactly this file, so it would be moved or changed if the
  // entry were followed.
  Write(Root() / "x", "outside");
  // Taken after the bad version file is written, so the comparison covers that file as well.
  const Tree source = Snapshot(H());
  const Tree persistent = Snapshot(P());
  SetArgs({"game", "-hup", H().string()});
  EXPECT_THROW(BattleSystemLauncher::OnInitialize(), HotUpdateError);
  EXPECT_EQ(Snapshot(H()), source);
  EXPECT_EQ(Snapshot(P()), persistent);
  // The loose file notes.txt is not copied either, since its target folder was never made.
  EXPECT_FALSE(fs::exists(S()));
  EXPECT_EQ(Read(Root() / "x"), "outside");
  EXPECT_EQ(te.Logs().Count(engine::LogLevel::Error), 1);
}

// An entry must be a plain name directly in the folder. The raw string keeps both backslashes and
// JSON reads them as one, so that entry is ..\x. The later cases break the structure instead: a
// number as the name, no file key, no bundles array, and text that ends too early.
INSTANTIATE_TEST_SUITE_P(
    Files, BadVersionFileTest,
    ::testing::Values(BadVersionCase{"ParentEntry", R"({"bundles": [{"file": "alpha"}, {"file": "../x"}]})"},
                      BadVersionCase{"DotDot", R"({"bundles": [{"file": "alpha"}, {"file": ".."}]})"},
                      BadVersionCase{"Dot", R"({"bundles": [{"file": "."}]})"},
                      BadVersionCase{"Empty", R"({"bundles": [{"file": ""}]})"},
                      BadVersionCase{"Absolute", R"({"bundles": [{"file": "/tmp/x"}]})"},
                      BadVersionCase{"Slash", R"({"bundles": [{"file": "alpha/ConfLevels.csv"}]})"},
                      BadVersionCase{"Backslash", R"({"bundles": [{"file": "..\\x"}]})"},
                      BadVersionCase{"NotAText", R"({"bundles": [{"file": 3}]})"},
                      BadVersionCase{"NoFile", R"({"bundles": [{"name": "alpha"}]})"},
                      BadVersionCase{"NoBundles", R"({"version": "2"})"},
                      BadVersionCase{"Malformed", R"({"bundles": [)"}),
    [](const auto& tc) { return std::string(tc.param.name); });

// The names here all pass the check, so the failure comes in the middle of the work: alpha is
// moved, missing is not there, and gamma.bin is never reached. There is no rollback of alpha.
TEST_F(HotUpdateFixture, AFailedCopyStopsWithTheSourceKept) {
  Write(H() / "versions.json", R"({"bundles": [{"file": "alpha"}, {"file": "missing"}, {"file": "gamma.bin"}]})");
  Write(H() / "alpha" / "a.txt", "a");
  Write(H() / "gamma.bin", "g");
  SetArgs({"game", "-hup", H().string()});
  EXPECT_THROW(BattleSystemLauncher::OnInitialize(), HotUpdateError);
  EXPECT_EQ(Snapshot(P()), (Tree{{"versions.json", Read(P() / "versions.json")}, {"alpha", "<dir>"}, {"alpha/a.txt", "a"}}))
      << "copied in order until the failure";
  // The source version file goes away only in a run that succeeds, so after a failure the source
  // still has its list.
  EXPECT_TRUE(fs::exists(H() / "versions.json")) << "the version file was copied first and stays at the source";
  EXPECT_FALSE(fs::exists(H() / "alpha"));
  EXPECT_TRUE(fs::exists(H() / "gamma.bin")) << "nothing after the failure is moved";
  EXPECT_TRUE(te.Logs().ContainsSubstring(engine::LogLevel::Error, "missing"));
}

// The added dot makes the path text differ from the target's while naming the same folder, so
// comparing the two texts would not be enough. Replacing a bundle whole would then work on the
// very folder it is copied from.
TEST_F(HotUpdateFixture, TheTargetFolderAsSourceIsRefused) {
  Write(P() / "versions.json", R"({"bundles": [{"file": "alpha"}]})");
  Write(P() / "alpha" / "a.txt", "a");
  const Tree before = Snapshot(P());
  SetArgs({"game", "-hup", (P() / "." ).string()});
  EXPECT_THROW(BattleSystemLauncher::OnInitialize(), HotUpdateError);
  EXPECT_EQ(Snapshot(P()), before);
}

// Without a list even the loose file is not copied, so neither target folder appears.
TEST_F(HotUpdateFixture, AMissingVersionFileStopsBeforeAnyCopy) {
  Write(H() / "notes.txt", "n");
  SetArgs({"game", "-hup", H().string()});
  EXPECT_THROW(BattleSystemLauncher::OnInitialize(), HotUpdateError);
  EXPECT_FALSE(fs::exists(P()));
  EXPECT_FALSE(fs::exists(S()));
}

// The loader over a shipped data folder whose "tables" bundle the build replaces.
class LoaderFixture : public HotUpdateFixture {
 protected:
  // OnlyShipped.txt exists in no build, which lets a test tell a replaced bundle from a merged
  // one. The art bundle is there to be left out of the build.
  void WriteShipped() {
    Write(Root() / "data" / "bundles" / "versions.json", R"({"version": "1", "bundles": [{"file": "tables"}, {"file": "art"}]})");
    Write(Root() / "data" / "bundles" / "tables" / "ConfLevels.csv", "ID\nshipped\n");
    Write(Root() / "data" / "bundles" / "tables" / "OnlyShipped.txt", "s");
    Write(Root() / "data" / "bundles" / "art" / "Palette.txt", "shipped art");
  }
  // The object is made inactive before the component is added, so the loader does not start yet.
  // The caller can still set its fields and manager, and starts it by activating the object.
  GameEngineLoaderStartup& MakeLoader() {
    engine::Ref<engine::SceneObject> o = te.Create("Loader");
    o->SetActive(false);
    GameEngineLoaderStartup& loader = o->AddComponent<GameEngineLoaderStartup>();
    loader.completed.Add(engine::Delegate<void()>::FromCallable([this] { ++completed; }));
    return loader;
  }
  // A count rather than a flag, so that a second completion would show.
  int completed = 0;
};

TEST_F(LoaderFixture, ACopiedBundleIsServedInsteadOfTheShippedOne) {
  WriteShipped();
  Write(H() / "versions.json", R"({"version": "2", "bundles": [{"file": "tables"}]})");
  Write(H() / "tables" / "ConfLevels.csv", "ID\nupdated\n");
  SetArgs({"game", "-hup", H().string()});
  GameEngineLoaderStartup& loader = MakeLoader();
  loader.GetSceneObject().SetActive(true);
  // The copy has to come before the asset manager initialises, or the shipped tables bundle would
  // be the one served.
  te.Step(1);  // starts: copy, switches, initialisation asked
  EXPECT_TRUE(fs::exists(P() / "tables" / "ConfLevels.csv"));
  EXPECT_EQ(completed, 0);
  te.Step(1);  // the initialisation ends
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(te.Assets().LoadText("ConfLevels"), "ID\nupdated\n");
  EXPECT_FALSE(te.Assets().LoadText("OnlyShipped")) << "the copied bundle replaces the shipped one whole";
  EXPECT_EQ(te.Assets().LoadText("Palette"), "shipped art") << "bundles not in the build stay shipped";
  // Further frames must not raise the completion again.
  te.Step(5);
  EXPECT_EQ(completed, 1) << "once";
}

// The copy error does not leave Step, so the engine goes on running and the object stays active.
// Only the loader's remaining steps are dropped: no initialisation and no completion.
TEST_F(LoaderFixture, AFailedCopyStopsOnlyTheLoader) {
  WriteShipped();
  Write(H() / "versions.json", R"({"bundles": [{"file": "../x"}]})");
  SetArgs({"game", "-hup", H().string()});
  GameEngineLoaderStartup& loader = MakeLoader();
  loader.GetSceneObject().SetActive(true);
  te.Step(5);
  EXPECT_EQ(completed, 0);
  EXPECT_FALSE(te.Assets().IsInitialized()) << "the manager is not initialised";
  EXPECT_TRUE(te.Logs().ContainsSubstring(engine::LogLevel::Error, "unsafe"));
  EXPECT_TRUE(loader.GetSceneObject().ActiveSelf());
}

// Records what the loader does with the manager; its initialisation ends when the test says.
class RecordingManager final : public IAssetBundleManager {
 public:
  // One text for each call in the order received; the test adds its own completion entry to the
  // same list.
  std::vector<std::string> log;
  // Stays open until the test sets a result, which makes the wait for the initialisation visible.
  engine::CompletionSource<bool> init;
  void SetLoggable(bool on) override { log.push_back(on ? "loggable:on" : "loggable:off"); }
  // Any mode other than Hash is written down as verify:Size.
  void SetVerifyMode(engine::AssetVerifyMode mode) override {
    log.push_back(mode == engine::AssetVerifyMode::Hash ? "verify:Hash" : "verify:Size");
  }
  void SetAutoUpdate(bool on) override { log.push_back(on ? "autoUpdate:on" : "autoUpdate:off"); }
  engine::Task<bool> InitializeAsync() override {
    log.push_back("initialize");
    return init.GetTask();
  }
};

TEST_F(LoaderFixture, StepsInOrderOverTheManager) {
  engine::Scenes::Register("Next", 1, [] {});
  SetArgs({"game"});
  auto manager = std::make_shared<RecordingManager>();
  GameEngineLoaderStartup& loader = MakeLoader();
  loader.loggable = true;
  loader.autoUpdate = false;
  loader.verifyMode = engine::AssetVerifyMode::Hash;
  loader.SetBundleManager(manager);
  // Logging the completion in the manager's list puts it in one sequence with the manager calls.
  // The captured shared pointer keeps the manager alive as long as the handler.
  loader.completed.Add(engine::Delegate<void()>::FromCallable([manager] { manager->log.push_back("completed"); }));
  te.Step(2);
  EXPECT_TRUE(manager->log.empty()) << "nothing before the activation";

  loader.GetSceneObject().SetActive(true);
  te.Step(1);
  // Verify mode and auto update must be set before the initialisation begins. The loggable switch
  // comes after it because it belongs to the frame update, which already runs in this step.
  EXPECT_EQ(manager->log, (std::vector<std::string>{"verify:Hash", "autoUpdate:off", "initialize", "loggable:on"}));
  engine::Scenes::Load("Next");
  te.Step(2);
  EXPECT_TRUE(loader.GetSceneObject().IsAlive()) << "the loader survives scene loads";
  EXPECT_EQ(completed, 0) << "waits for the initialisation";

  // Earlier entries are cleared, so the next comparisons see only what follows the end of the
  // initialisation.
  manager->log.clear();
  loader.loggable = false;
  manager->init.TrySetResult(false);  // a failed initialisation is the manager's to report
  // The completion is raised inside TrySetResult, before any further step, and a false result
  // raises it too. The changed loggable field is not passed on until the next frame.
  EXPECT_EQ(manager->log, (std::vector<std::string>{"completed"}));
  EXPECT_EQ(completed, 1);
  te.Step(1);
  EXPECT_EQ(manager->log, (std::vector<std::string>{"completed", "loggable:off"})) << "followed every frame";
}

TEST_F(LoaderFixture, BundleLoadPipelineLoadsPrefabsByAddress) {
  te.Assets().AddPrefab("Tower", R"({"format": 1, "root": {"name": "Tower"}})");
  BundleLoadPipeline pipeline;
  // The three loads differ in one thing each: a known address, an unknown address, and a known
  // address asked for as the wrong type. All must complete within two steps, the last two with an
  // empty reference instead of an error.
  engine::Task<engine::Ref<engine::Prefab>> found = pipeline.LoadAsset<engine::Prefab>("Tower", {});
  engine::Task<engine::Ref<engine::Prefab>> missing = pipeline.LoadAsset<engine::Prefab>("Nowhere", {});
  engine::Task<engine::Ref<engine::SceneObject>> other = pipeline.LoadAsset<engine::SceneObject>("Tower", {});
  te.Step(2);
  ASSERT_TRUE(found.IsCompleted());
  // The pipeline gives the same prefab object as a direct load from the store, not a copy.
  EXPECT_EQ(found.Result(), te.Assets().Load<engine::Prefab>("Tower"));
  ASSERT_TRUE(missing.IsCompleted());
  EXPECT_FALSE(missing.Result()) << "a failed load gives nothing";
  ASSERT_TRUE(other.IsCompleted());
  EXPECT_FALSE(other.Result()) << "a template is no scene object";
}

}  // namespace
