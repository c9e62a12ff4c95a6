// Scene loads: applied at the end of the frame, kept roots survive, Loaded raised after the wakes,
// unknown scenes, loads asked during Loaded, run-once hooks, additive loads and their unloads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/test/TestEngine.h"
#include "tests/engine/support/Probe.h"

namespace enginetest {
namespace {

using engine::Ref;
using engine::SceneInfo;
using engine::SceneObject;
using engine::Scenes;
using engine::test::TestEngine;
using Lines = std::vector<std::string>;

// Checks that scene loads and unloads wait for the end of the frame, which roots survive them and
// when the listeners are told. Two scenes are registered whose builders create one root with a
// probe each, and a listener records every Loaded event. Builders, hooks and events write to the
// same trace, so the order of its lines shows the order of the steps. A load made at once through
// the test engine does not count as a frame, whereas one asked through Scenes takes effect in the
// next step.
class ScenesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Scenes::Register("Lobby", 0, [this] {
      SceneObject::Create("LobbyRoot")->AddComponent<Probe>(&trace, "lobby");
      // Written after the component is added, yet expected before its wake line, because wakes
      // wait until the builder has returned.
      trace.Add("build Lobby");
    });
    Scenes::Register("Battle", 1, [this] {
      SceneObject::Create("BattleRoot")->AddComponent<Probe>(&trace, "battle");
      trace.Add("build Battle");
    });
    Scenes::Loaded().Add(engine::Delegate<void(const SceneInfo&)>::FromCallable(
        [this](const SceneInfo& info) { trace.Add("loaded " + info.name + "#" + std::to_string(info.index)); }));
  }

  Trace trace;
  TestEngine engine;
};

TEST_F(ScenesTest, LoadAppliesAtTheFrameEndAfterTheDestroyPassAndKeepsMarkedRoots) {
  engine.LoadSceneNow("Lobby");
  Ref<SceneObject> kept = engine.Create("Client");
  kept->AddComponent<Probe>(&trace, "client");
  Scenes::KeepAcrossSceneLoads(*kept);
  Ref<SceneObject> lobbyRoot = SceneObject::Find("LobbyRoot");
  engine.Step(1);
  trace.Take();

  // Asks for the load in the middle of frame 2, while the old scene is still updating.
  SceneObject::Find("LobbyRoot")->GetComponent<Probe>()->SetAction([](Probe&, std::string_view hook) {
    if (hook == "Update") Scenes::Load("Battle");
  });
  engine.Step(1);
  EXPECT_EQ(Scenes::ActiveName(), "Battle");
  EXPECT_FALSE(lobbyRoot);
  EXPECT_TRUE(kept);
  ASSERT_TRUE(SceneObject::Find("BattleRoot"));
  EXPECT_EQ(SceneObject::Find("Client"), kept);
  const Lines frame2 = trace.Take();
  // The six last lines cover the change of scene; the frame's ordinary hooks come before them and
  // are not compared. The old root is destroyed before the new scene is built, and Loaded comes
  // after the wakes.
  const Lines tail(frame2.end() - 6, frame2.end());
  EXPECT_EQ(tail, (Lines{"lobby.OnDisabled@2", "lobby.OnDestroyed@2", "build Battle", "battle.Wake@2",
                         "battle.OnEnabled@2", "loaded Battle#1"}));
  engine.Step(1);
  EXPECT_TRUE(trace.Has("battle.Start@3"));
  // The kept root goes on updating in the new scene.
  EXPECT_TRUE(trace.Has("client.Update@3"));
}

// A child cannot outlive its parents, so marking it has to keep the tree from its root down. The
// scene is asked for by index here, and 1 is Battle.
TEST_F(ScenesTest, KeepingAChildKeepsItsWholeRootTree) {
  engine.LoadSceneNow("Lobby");
  Ref<SceneObject> root = engine.Create("Root");
  Ref<SceneObject> child = engine.Create("Child", Ref<engine::Transform>(&root->GetTransform()));
  Scenes::KeepAcrossSceneLoads(child->GetTransform());
  Scenes::Load(1);
  engine.Step(1);
  EXPECT_TRUE(root);
  EXPECT_TRUE(child);
  EXPECT_EQ(SceneObject::Find("Root/Child"), child);
}

TEST_F(ScenesTest, CountAndActiveIndexFollowTheRegistrationsAndLoads) {
  EXPECT_EQ(Scenes::Count(), 2);
  Scenes::Register("Lineup", 2, [] {});
  Scenes::Register("Lobby", 5, [] {});  // a name used already: refused
  // Two scenes from the fixture plus Lineup make three; the refused second Lobby does not count.
  // Loading index 0 below still gives the first Lobby.
  EXPECT_EQ(Scenes::Count(), 3);
  engine.LoadSceneNow("Lineup");
  EXPECT_EQ(Scenes::ActiveIndex(), 2);
  Scenes::Load(0);
  engine.Step(1);
  EXPECT_EQ(Scenes::ActiveIndex(), 0);
  EXPECT_EQ(Scenes::ActiveName(), "Lobby");
}

// Both forms, name and index, are refused with an error that quotes what was asked, and the active
// scene keeps its objects.
TEST_F(ScenesTest, UnknownSceneLogsAndChangesNothing) {
  engine.LoadSceneNow("Lobby");
  Scenes::Load("Nowhere");
  Scenes::Load(7);
  engine.Step(1);
  EXPECT_EQ(Scenes::ActiveName(), "Lobby");
  EXPECT_TRUE(SceneObject::Find("LobbyRoot"));
  EXPECT_TRUE(engine.Logs().Contains(engine::LogLevel::Error, "Scene 'Nowhere' is not registered"));
  EXPECT_TRUE(engine.Logs().Contains(engine::LogLevel::Error, "Scene '7' is not registered"));
}

TEST_F(ScenesTest, LoadAskedDuringLoadedAppliesAtTheNextFramesEnd) {
  Scenes::Loaded().Add(engine::Delegate<void(const SceneInfo&)>::FromCallable([&](const SceneInfo& info) {
    // Reacts to Lobby only; without the check, Battle's own Loaded event would ask for Battle
    // again, frame after frame.
    if (info.name == "Lobby") Scenes::Load("Battle");
  }));
  Scenes::Load("Lobby");
  engine.Step(1);
  // The request made during Loaded has not been applied within the same frame end, so Lobby gets
  // one full frame before Battle replaces it.
  EXPECT_EQ(Scenes::ActiveName(), "Lobby");
  EXPECT_TRUE(SceneObject::Find("LobbyRoot"));
  engine.Step(1);
  EXPECT_EQ(Scenes::ActiveName(), "Battle");
  EXPECT_EQ(trace.With("loaded"), (Lines{"loaded Lobby#0", "loaded Battle#1"}));
}

TEST_F(ScenesTest, RunAfterFirstSceneLoadRunsOnceAfterLoaded) {
  int runs = 0;
  Scenes::RunAfterFirstSceneLoad([&] {
    ++runs;
    trace.Add("run once");
  });
  engine.LoadSceneNow("Lobby");
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(trace.lines.back(), "run once");
  // The callback comes after the listeners of Loaded: its line is the last one and the event's
  // line stands right before it. The second load must not run it again.
  EXPECT_EQ(trace.lines[trace.lines.size() - 2], "loaded Lobby#0");
  Scenes::Load("Battle");
  engine.Step(1);
  EXPECT_EQ(runs, 1);
}

// What the builder made before throwing stays, the scene becomes active and Loaded is still
// raised; the exception ends up in the log.
TEST_F(ScenesTest, ABuilderThatThrowsIsLoggedAndTheLoadGoesOn) {
  Scenes::Register("Broken", 2, [] {
    SceneObject::Create("Half");
    throw std::runtime_error("builder failed");
  });
  engine.LoadSceneNow("Broken");
  EXPECT_EQ(Scenes::ActiveName(), "Broken");
  EXPECT_TRUE(SceneObject::Find("Half"));
  EXPECT_TRUE(engine.Logs().Contains(engine::LogLevel::Exception, "builder failed"));
  EXPECT_TRUE(trace.Has("loaded Broken#2"));
}

TEST_F(ScenesTest, AnAdditiveLoadJoinsTheActiveSceneAndItsUnloadEndsWithTheCallback) {
  engine.LoadSceneNow("Lobby");
  engine.Step(1);
  trace.Take();
  Scenes::LoadAdditive("Battle");
  engine.Step(1);
  const Lines frame2 = trace.Take();
  EXPECT_EQ(Lines(frame2.end() - 4, frame2.end()),
            (Lines{"build Battle", "battle.Wake@2", "battle.OnEnabled@2", "loaded Battle#1"}))
      << "no root of the active scene is destroyed";
  // An additive scene does not become the active one.
  EXPECT_EQ(Scenes::ActiveName(), "Lobby");
  ASSERT_TRUE(SceneObject::Find("LobbyRoot"));
  const Ref<SceneObject> battleRoot = SceneObject::Find("BattleRoot");
  ASSERT_TRUE(battleRoot);
  ASSERT_EQ(Scenes::AdditiveScenes().size(), 1u);
  EXPECT_EQ(Scenes::AdditiveScenes()[0].name, "Battle");

  // The ref is captured by value and tested inside the callback, so "done, gone" shows that the
  // callback runs after the scene's root was destroyed, at the end of frame 3.
  EXPECT_TRUE(Scenes::UnloadScene(1, [this, battleRoot] { trace.Add(battleRoot ? "done, alive" : "done, gone"); }));
  engine.Step(1);
  const Lines frame3 = trace.Take();
  EXPECT_EQ(Lines(frame3.end() - 3, frame3.end()), (Lines{"battle.OnDisabled@3", "battle.OnDestroyed@3", "done, gone"}));
  EXPECT_TRUE(SceneObject::Find("LobbyRoot"));
  EXPECT_TRUE(Scenes::AdditiveScenes().empty());
  // A second unload returns false and logs an error, because the scene has already left the
  // additive list.
  EXPECT_FALSE(Scenes::UnloadScene("Battle")) << "no longer loaded";
  EXPECT_TRUE(engine.Logs().Contains(engine::LogLevel::Error, "Scene 'Battle' is not loaded additively"));
}

// Three requests in one frame are applied one after the other and not merged. The first overlay is
// really built and announced before Battle removes it, and the second one then joins Battle.
TEST_F(ScenesTest, LoadsOfOneFrameApplyInTheOrderAsked) {
  Scenes::Register("Overlay", 2, [this] {
    SceneObject::Create("OverlayRoot");
    trace.Add("build Overlay");
  });
  engine.LoadSceneNow("Lobby");
  Scenes::LoadAdditive("Overlay");
  Scenes::Load("Battle");  // replaces the overlay loaded before it
  Scenes::LoadAdditive(2);
  engine.Step(1);
  const Lines built = trace.Take();
  Lines loads;
  for (const std::string& l : built)
    if (l.rfind("loaded", 0) == 0) loads.push_back(l);
  EXPECT_EQ(loads, (Lines{"loaded Lobby#0", "loaded Overlay#2", "loaded Battle#1", "loaded Overlay#2"}));
  EXPECT_EQ(Scenes::ActiveName(), "Battle");
  EXPECT_TRUE(SceneObject::Find("OverlayRoot"));
  ASSERT_EQ(Scenes::AdditiveScenes().size(), 1u) << "the first overlay went with the single load";
}

}  // namespace
}  // namespace enginetest
