/*
 * Checks scene loading, unloading and completion callbacks against a headless engine with three
 * small registered scenes. A request only records what to load, along with the name of the scene
 * being left; the scene is built and the callback run in a later engine.Step, so each test
 * requests, steps, then compares. Each scene's builder appends its name to built and creates one
 * root object, while the callbacks append to calls. Those two lists together show what was loaded,
 * what was reported and in what order.
 */
#include "game/shell/SceneUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Scenes.h"
#include "engine/test/TestEngine.h"

namespace {

// Starts each test in the scene "Start", with built holding only the loads the test itself makes.
class SceneUtilsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The first element is a full std::pair so that the list has a type; the bare braces after it
    // convert to that type.
    for (const auto& [name, index] : {std::pair{"Start", 0}, {"GameMain", 1}, {"TranslateLevel", 2}}) {
      // The builder runs long after this loop has ended, so it captures its own string instead of
      // a reference to the loop's pair.
      const std::string sceneName = name;
      engine::Scenes::Register(sceneName, index, [this, sceneName] {
        built.push_back(sceneName);
        engine::SceneObject::Create(sceneName + "Root");
      });
    }
    engine.LoadSceneNow("Start");
    // Loading "Start" ran its builder too; without this clear, each exact comparison of built
    // would have an extra first entry.
    built.clear();
  }

  engine::test::TestEngine engine;
  std::vector<std::string> built;
  std::vector<std::string> calls;
};

TEST_F(SceneUtilsTest, CallbackRunsOnceWhenTheRequestedSceneHasLoaded) {
  SceneUtils::LoadScene(
      "GameMain", [this] { calls.push_back("loaded " + engine::Scenes::ActiveName()); }, LoadSceneMode::Single);
  // The name is recorded at the request, while "Start" is still active, not when the load applies.
  EXPECT_EQ(SceneUtils::previousSceneName, "Start") << "the scene being left";
  EXPECT_TRUE(calls.empty()) << "the load applies at the end of the frame";
  EXPECT_EQ(engine::Scenes::ActiveName(), "Start");

  engine.Step(1);
  EXPECT_EQ(built, std::vector<std::string>{"GameMain"});
  EXPECT_EQ(calls, std::vector<std::string>{"loaded GameMain"});
  EXPECT_TRUE(engine::SceneObject::Find("GameMainRoot"));
  EXPECT_EQ(SceneUtils::PendingCallbackCount(), 0);

  // Leaves GameMain and enters it again with empty callbacks. The size of calls staying at 1 shows
  // that the first callback was removed when it ran and is not tied to the scene for good.
  SceneUtils::LoadScene("TranslateLevel", {}, LoadSceneMode::Single);
  engine.Step(1);
  SceneUtils::LoadScene("GameMain", {}, LoadSceneMode::Single);
  engine.Step(1);
  EXPECT_EQ(calls.size(), 1u) << "never again";
  EXPECT_EQ(SceneUtils::previousSceneName, "TranslateLevel");
}

TEST_F(SceneUtilsTest, CallbackWaitsForItsOwnScene) {
  SceneUtils::LoadScene(
      "GameMain", [this] { calls.push_back("main"); }, LoadSceneMode::Single);
  // Both requests fall in one frame. Only TranslateLevel is built, so the GameMain callback has
  // nothing to report yet and stays pending.
  SceneUtils::LoadScene(
      "TranslateLevel", [this] { calls.push_back("translate"); }, LoadSceneMode::Single);
  engine.Step(1);  // the later request wins the frame's load
  EXPECT_EQ(engine::Scenes::ActiveName(), "TranslateLevel");
  EXPECT_EQ(calls, std::vector<std::string>{"translate"});
  EXPECT_EQ(SceneUtils::PendingCallbackCount(), 1);
  // This request brings no callback of its own; the one kept from the first request runs when
  // GameMain finally loads.
  SceneUtils::LoadScene("GameMain", {}, LoadSceneMode::Single);
  engine.Step(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"translate", "main"}));
}

TEST_F(SceneUtilsTest, LoadByBuildIndexAndReturnToThePreviousScene) {
  SceneUtils::LoadScene(
      2, [this] { calls.push_back(engine::Scenes::ActiveName()); }, LoadSceneMode::Single);
  engine.Step(1);
  EXPECT_EQ(calls, std::vector<std::string>{"TranslateLevel"});
  EXPECT_EQ(SceneUtils::previousSceneName, "Start");

  // Returning is itself a load from TranslateLevel to Start, so the remembered name changes at
  // once to TranslateLevel, the scene now being left.
  SceneUtils::ReturnToPreviousScene();
  EXPECT_EQ(SceneUtils::previousSceneName, "TranslateLevel");
  engine.Step(1);
  EXPECT_EQ(engine::Scenes::ActiveName(), "Start");
}

TEST_F(SceneUtilsTest, UnknownLoadsNeverCallBack) {
  SceneUtils::LoadScene(
      "Missing", [this] { calls.push_back("missing"); }, LoadSceneMode::Single);
  EXPECT_TRUE(engine.Logs().Contains(engine::LogLevel::Error, "Scene 'Missing' is not registered"));
  // The error is logged during the call; the two frames give a wrongly queued load or callback
  // time to show up.
  engine.Step(2);
  EXPECT_EQ(engine::Scenes::ActiveName(), "Start");
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(built.empty());
}

TEST_F(SceneUtilsTest, AnAdditiveLoadThenItsUnloadAndCallback) {
  // The handle tests false once its object is destroyed, so it tells later whether the active
  // scene's root survived.
  const engine::Ref<engine::SceneObject> startRoot = engine::SceneObject::Find("StartRoot");
  SceneUtils::LoadScene(
      "TranslateLevel", [this] { calls.push_back("loaded " + engine::Scenes::ActiveName()); }, LoadSceneMode::Additive);
  EXPECT_EQ(SceneUtils::previousSceneName, "Start");
  engine.Step(1);
  EXPECT_EQ(calls, std::vector<std::string>{"loaded Start"}) << "the active scene stays";
  const engine::Ref<engine::SceneObject> added = engine::SceneObject::Find("TranslateLevelRoot");
  ASSERT_TRUE(added);
  EXPECT_TRUE(startRoot) << "beside the active scene";
  ASSERT_EQ(engine::Scenes::AdditiveScenes().size(), 1u);

  // The callback copies the handle and evaluates it when it runs. "gone" therefore proves that the
  // destroy pass came before the callback, not just that both happened in the same frame.
  SceneUtils::UnloadScene("TranslateLevel", [this, added] {
    calls.push_back(std::string("unloaded, root ") + (added ? "alive" : "gone"));
  });
  EXPECT_TRUE(added) << "destroyed in the frame's destroy pass";
  EXPECT_EQ(calls.size(), 1u);
  engine.Step(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"loaded Start", "unloaded, root gone"}));
  EXPECT_TRUE(startRoot);
  EXPECT_TRUE(engine::Scenes::AdditiveScenes().empty());
  engine.Step(2);
  EXPECT_EQ(calls.size(), 2u) << "once";
}

// An additive unload destroys the objects that are roots of that scene at that moment. Of three
// roots, A is untouched and goes, B is marked as kept, and C has been moved under another scene's
// root.
TEST_F(SceneUtilsTest, UnloadByIndexSparesKeptAndReparentedRoots) {
  engine::Scenes::Register("Overlay", 5, [] {
    engine::SceneObject::Create("OverlayA");
    engine::SceneObject::Create("OverlayB");
    engine::SceneObject::Create("OverlayC");
  });
  SceneUtils::LoadScene(5, {}, LoadSceneMode::Additive);
  engine.Step(1);
  const auto a = engine::SceneObject::Find("OverlayA");
  const auto b = engine::SceneObject::Find("OverlayB");
  const auto c = engine::SceneObject::Find("OverlayC");
  engine::Scenes::KeepAcrossSceneLoads(*b);
  c->GetTransform().SetParent(engine::SceneObject::Find("StartRoot")->GetTransform());
  int done = 0;
  SceneUtils::UnloadScene(5, [&done] { ++done; });
  engine.Step(1);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(a);
  EXPECT_TRUE(b) << "kept across loads";
  EXPECT_TRUE(c) << "no longer one of the scene's roots";
}

// Three ways to have nothing to unload: the active scene, an unregistered name, and an additive
// scene that a later single load has already replaced. The shared counter must still be 0 at the
// end.
TEST_F(SceneUtilsTest, UnloadingWhatIsNotLoadedAdditivelyNeverCallsBack) {
  int done = 0;
  SceneUtils::UnloadScene("Start", [&done] { ++done; });
  EXPECT_TRUE(engine.Logs().Contains(engine::LogLevel::Error, "Scene 'Start' is not loaded additively"));
  SceneUtils::UnloadScene("Missing", [&done] { ++done; });
  EXPECT_TRUE(engine.Logs().Contains(engine::LogLevel::Error, "Scene 'Missing' is not registered"));
  SceneUtils::LoadScene("TranslateLevel", {}, LoadSceneMode::Additive);
  engine.Step(1);
  SceneUtils::LoadScene("GameMain", {}, LoadSceneMode::Single);
  engine.Step(1);
  EXPECT_FALSE(engine::SceneObject::Find("TranslateLevelRoot")) << "a single load replaces additive scenes too";
  SceneUtils::UnloadScene("TranslateLevel", [&done] { ++done; });
  engine.Step(2);
  EXPECT_EQ(done, 0);
}

// The callback requests the same scene it was waiting for. It must be off the pending list before
// that second load finishes, or it would run again and request a third. The three frames leave
// room for such a loop, and built shows exactly two loads.
TEST_F(SceneUtilsTest, ACallbackThatLoadsAgainRunsOnce) {
  int runs = 0;
  SceneUtils::LoadScene(
      "GameMain",
      [&] {
        ++runs;
        SceneUtils::LoadScene("GameMain", {}, LoadSceneMode::Single);
      },
      LoadSceneMode::Single);
  engine.Step(3);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(built, (std::vector<std::string>{"GameMain", "GameMain"}));
}

}  // namespace
