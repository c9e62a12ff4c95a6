#include "game/shell/SceneUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Scenes.h"
#include "engine/test/TestEngine.h"

namespace {

class SceneUtilsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const auto& [name, index] : {std::pair{"Start", 0}, {"GameMain", 1}, {"TranslateLevel", 2}}) {
      const std::string sceneName = name;
      engine::Scenes::Register(sceneName, index, [this, sceneName] {
        built.push_back(sceneName);
        engine::SceneObject::Create(sceneName + "Root");
      });
    }
    engine.LoadSceneNow("Start");
    built.clear();
  }

  engine::test::TestEngine engine;
  std::vector<std::string> built;
  std::vector<std::string> calls;
};

TEST_F(SceneUtilsTest, CallbackRunsOnceWhenTheRequestedSceneHasLoaded) {
  SceneUtils::LoadScene(
      "GameMain", [this] { calls.push_back("loaded " + engine::Scenes::ActiveName()); }, LoadSceneMode::Single);
  EXPECT_EQ(SceneUtils::previousSceneName, "Start") << "the scene being left";
  EXPECT_TRUE(calls.empty()) << "the load applies at the end of the frame";
  EXPECT_EQ(engine::Scenes::ActiveName(), "Start");

  engine.Step(1);
  EXPECT_EQ(built, std::vector<std::string>{"GameMain"});
  EXPECT_EQ(calls, std::vector<std::string>{"loaded GameMain"});
  EXPECT_TRUE(engine::SceneObject::Find("GameMainRoot"));
  EXPECT_EQ(SceneUtils::PendingCallbackCount(), 0);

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
  SceneUtils::LoadScene(
      "TranslateLevel", [this] { calls.push_back("translate"); }, LoadSceneMode::Single);
  engine.Step(1);  // the later request wins the frame's load
  EXPECT_EQ(engine::Scenes::ActiveName(), "TranslateLevel");
  EXPECT_EQ(calls, std::vector<std::string>{"translate"});
  EXPECT_EQ(SceneUtils::PendingCallbackCount(), 1);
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

  SceneUtils::ReturnToPreviousScene();
  EXPECT_EQ(SceneUtils::previousSceneName, "TranslateLevel");
  engine.Step(1);
  EXPECT_EQ(engine::Scenes::ActiveName(), "Start");
}

TEST_F(SceneUtilsTest, UnsupportedOrUnknownLoadsNeverCallBack) {
  SceneUtils::LoadScene(
      "GameMain", [this] { calls.push_back("additive"); }, LoadSceneMode::Additive);
  EXPECT_TRUE(engine.Logs().Contains(engine::LogLevel::Error, "SceneUtils: additive scene loads are not supported"));
  SceneUtils::LoadScene(
      "Missing", [this] { calls.push_back("missing"); }, LoadSceneMode::Single);
  EXPECT_TRUE(engine.Logs().Contains(engine::LogLevel::Error, "Scene 'Missing' is not registered"));
  engine.Step(2);
  EXPECT_EQ(engine::Scenes::ActiveName(), "Start");
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(built.empty());
}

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
