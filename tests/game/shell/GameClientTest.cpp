/*
 * Checks how the game client starts up, frame by frame, on a test engine that advances only when
 * told to. Components on the client's object are added first; when the client starts, its static
 * slots are filled with them, and a frame later it reports that it is initialized. The battle
 * component switches on the loader object and sets the launcher flag. Further tests cover a second
 * client, the change to another scene, and a loading view that stands apart from the client.
 */
#include "game/shell/GameClient.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/framework/BaseComponent.h"
#include "engine/framework/FsmComponent.h"
#include "engine/framework/ProcedureComponent.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Scenes.h"
#include "engine/test/TestEngine.h"
#include "engine/ui/Slider.h"
#include "game/shell/BIComponent.h"
#include "game/shell/BattleComponent.h"
#include "game/shell/CameraComponent.h"
#include "game/shell/EventComponent.h"
#include "game/shell/GameEngineLoaderStartup.h"
#include "game/shell/LevelComponent.h"
#include "game/shell/SceneComponent.h"
#include "game/shell/SoundComponent.h"
#include "game/shell/UILoginLoading.h"
#include "game/shell/UIRoot.h"
#include "game/storage/UserComponent.h"

namespace {

// One static slot: the component that fills it and whether it holds that component.
struct SlotCase {
  // Also the key into the fixture's map of added components and the value that tells MakeClient
  // which one to leave out.
  const char* name;
  std::function<engine::Component&(engine::SceneObject&)> add;
  // Reads the static slot at the time of the call, so the same table entry works before and after
  // the client has started.
  std::function<engine::Component*()> slot;
};

// Gives AddComponent one signature for all component types, so that the table can hold it as a
// plain function.
template <class T>
engine::Component& Add(engine::SceneObject& o) {
  return o.AddComponent<T>();
}

// A function-local static is built on first use, so the table is ready for the test instantiation
// as well as for the tests, whatever the order of static initialization.
const std::vector<SlotCase>& Slots() {
  static const std::vector<SlotCase> slots = {
      {"Base", Add<engine::BaseComponent>, [] { return GameClient::Base().Get(); }},
      {"Fsm", Add<engine::FsmComponent>, [] { return GameClient::Fsm().Get(); }},
      {"Procedure", Add<engine::ProcedureComponent>, [] { return GameClient::Procedure().Get(); }},
      {"User", Add<UserComponent>, [] { return GameClient::User().Get(); }},
      {"Level", Add<LevelComponent>, [] { return GameClient::Level().Get(); }},
      {"Scene", Add<SceneComponent>, [] { return GameClient::Scene().Get(); }},
      {"Event", Add<EventComponent>, [] { return GameClient::Event().Get(); }},
      {"UIRoot", Add<UIRoot>, [] { return GameClient::UIRoot().Get(); }},
      {"Camera", Add<CameraComponent>, [] { return GameClient::Camera().Get(); }},
      {"Battle", Add<BattleComponent>, [] { return GameClient::Battle().Get(); }},
      {"Sound", Add<SoundComponent>, [] { return GameClient::Sound().Get(); }},
      {"BI", Add<BIComponent>, [] { return GameClient::BI().Get(); }},
  };
  return slots;
}

class GameClientFixture : public ::testing::Test {
 protected:
  // The client's object with every component of the table but `missing`, and a loader under it.
  engine::Ref<engine::SceneObject> MakeClient(const std::string& missing = {}) {
    engine::Ref<engine::SceneObject> root = te.Create("GameClient");
    for (const SlotCase& s : Slots())
      if (missing != s.name) added[s.name] = &s.add(*root);
    engine::Ref<engine::SceneObject> loader = te.Create("Loader", engine::MakeRef(root->GetTransform()));
    // Inactive from the beginning, so that finding it active after the first frame proves that the
    // launch switched it on.
    loader->SetActive(false);
    loader->AddComponent<GameEngineLoaderStartup>();
    // Added last, when the components and the loader are already in place. The slots are still
    // empty on return; a caller has to step a frame to get them filled.
    client = engine::MakeRef(root->AddComponent<GameClient>());
    return root;
  }

  engine::test::TestEngine te;
  // Plain pointers used to compare identity with the slots; they do not keep the components alive.
  std::map<std::string, engine::Component*> added;
  engine::Ref<GameClient> client;
};

class GameClientSlotTest : public GameClientFixture, public ::testing::WithParamInterface<SlotCase> {};

TEST_P(GameClientSlotTest, AMissingComponentLeavesOnlyItsSlotEmpty) {
  MakeClient(GetParam().name);
  te.Step(1);
  for (const SlotCase& s : Slots()) {
    SCOPED_TRACE(s.name);
    // One side is made a std::string because comparing two const char pointers would compare
    // addresses, not text.
    if (s.name == std::string(GetParam().name)) {
      EXPECT_EQ(s.slot(), nullptr);
    } else {
      EXPECT_EQ(s.slot(), added[s.name]) << "the slot holds the registered component";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Slots, GameClientSlotTest, ::testing::ValuesIn(Slots()),
                         [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(GameClientFixture, FlagsAreRaisedAtTheirFrames) {
  int raised = 0;
  // Added before the client exists, so that a raise that came too early would be counted too.
  GameClient::OnGameClientComponentInitializedEvent.Add(
      engine::Delegate<void()>::FromCallable([&raised] { ++raised; }));
  engine::Ref<engine::SceneObject> root = MakeClient();
  EXPECT_EQ(GameClient::Instance(), client) << "claimed when it woke";
  EXPECT_FALSE(GameClient::isBattleLauncherDone);
  EXPECT_EQ(GameClient::User(), nullptr) << "the slots are filled when the client starts";

  te.Step(1);  // frame 1: every component starts
  EXPECT_TRUE(GameClient::isBattleLauncherDone) << "the launch does not wait for the asset system";
  EXPECT_FALSE(GameClient::isInitializedDone);
  EXPECT_NE(GameClient::User(), nullptr);
  // The slots are filled in this frame, but the event is raised together with isInitializedDone,
  // one frame later. A listener can therefore rely on the slots.
  EXPECT_EQ(raised, 0);
  engine::Ref<BattleComponent> battle = GameClient::Battle();
  // An assertion that ends the test, since the next check goes through this reference.
  ASSERT_TRUE(battle->_gameEngineLoaderStartup);
  EXPECT_TRUE(battle->_gameEngineLoaderStartup->GetSceneObject().ActiveSelf()) << "the loader was activated";

  te.Step(1);  // one frame after the client's start
  EXPECT_TRUE(GameClient::isInitializedDone);
  EXPECT_EQ(raised, 1);
  // More frames after the event, to show that it is not raised again.
  te.Step(5);
  EXPECT_EQ(raised, 1) << "once";
}

TEST_F(GameClientFixture, TheLoadersCompletionMarksTheLauncherAgain) {
  MakeClient();
  te.Step(1);
  engine::Ref<GameEngineLoaderStartup> loader = GameClient::Battle()->_gameEngineLoaderStartup;
  // The first frame has already set the flag. Clearing it by hand means that only the loader's
  // completion can set it again.
  GameClient::isBattleLauncherDone = false;
  loader->completed.Invoke();
  EXPECT_TRUE(GameClient::isBattleLauncherDone);
}

// No client is created here: the battle component alone sets the flag. A missing loader is logged
// as an error but does not hold up the launch.
TEST_F(GameClientFixture, ABattleComponentWithoutLoaderStillMarksTheLauncher) {
  engine::Ref<engine::SceneObject> root = te.Create("Battle");
  BattleComponent& battle = root->AddComponent<BattleComponent>();
  te.Step(1);
  EXPECT_TRUE(GameClient::isBattleLauncherDone);
  EXPECT_FALSE(battle._gameEngineLoaderStartup);
  EXPECT_TRUE(te.Logs().ContainsSubstring(engine::LogLevel::Error, "no GameEngineLoaderStartup"));
}

TEST_F(GameClientFixture, ASecondClientKeepsTheFirstAsInstanceAndRefillsTheSlots) {
  MakeClient();
  te.Step(2);
  // The first client must be finished before the flag is cleared below; otherwise its own
  // completion could set the flag and be taken for the second client's.
  ASSERT_TRUE(GameClient::isInitializedDone);
  const engine::Ref<GameClient> first = client;

  engine::Ref<engine::SceneObject> other = te.Create("SecondClient");
  const engine::Ref<GameClient> second = engine::MakeRef(other->AddComponent<GameClient>());
  EXPECT_EQ(GameClient::Instance(), first);
  // Both values are wiped by hand, so whatever appears in them afterwards comes from the start of
  // the second client. It follows the same two steps as the first: slots in one frame, the flag in
  // the next.
  GameClient::isInitializedDone = false;
  GameClient::SetUser(nullptr);
  te.Step(1);  // the second client starts
  EXPECT_TRUE(second) << "the newcomer is not destroyed";
  EXPECT_EQ(GameClient::User().Get(), added["User"]) << "filled again from the registry";
  EXPECT_FALSE(GameClient::isInitializedDone);
  te.Step(1);
  EXPECT_TRUE(GameClient::isInitializedDone);
  EXPECT_EQ(GameClient::Instance(), first);
}

TEST_F(GameClientFixture, OnlyTheInstanceSurvivesASceneLoad) {
  // The client is built inside the scene's own callback, so it starts out as part of the scene
  // that is later replaced.
  engine::Scenes::Register("Start", 0, [this] { MakeClient(); });
  engine::Scenes::Register("GameMain", 1, [] { engine::SceneObject::Create("MainRoot"); });
  te.LoadSceneNow("Start");
  // An ordinary object for comparison: its loss shows that the scene change really removes what is
  // not kept.
  const engine::Ref<engine::SceneObject> plain = te.Create("Plain");
  const engine::Ref<GameClient> second = engine::MakeRef(te.Create("SecondClient")->AddComponent<GameClient>());
  te.Step(2);
  engine::Scenes::Load("GameMain");
  // The load above is only a request as far as this test relies on it; the results are checked
  // after one more frame.
  te.Step(1);
  EXPECT_EQ(engine::Scenes::ActiveName(), "GameMain");
  EXPECT_TRUE(client) << "the client's object is kept across scene loads";
  EXPECT_TRUE(GameClient::Battle()) << "with the components on it";
  EXPECT_FALSE(plain);
  // It has the same class as the kept client, so being the instance is what makes the difference,
  // not the component type.
  EXPECT_FALSE(second) << "a later client is not kept";
  EXPECT_TRUE(engine::SceneObject::Find("MainRoot"));
}

TEST(UILoginLoadingTest, StartsAtZeroAndClosesByDeactivating) {
  engine::test::TestEngine te;
  engine::Ref<engine::SceneObject> view = te.Create("LoginLoading");
  engine::Ref<engine::SceneObject> sliderObject = te.Create("Slider", engine::MakeRef(view->GetTransform()));
  engine::ui::Slider& slider = sliderObject->AddComponent<engine::ui::Slider>();
  // Any value other than 0 would do; it makes the reset visible. Adding the view does not touch
  // the slider yet, so 0.7 is still there until the first frame.
  slider.SetValue(0.7f);
  UILoginLoading& loading = view->AddComponent<UILoginLoading>();
  loading.mSlider = engine::MakeRef(slider);
  EXPECT_FLOAT_EQ(slider.Value(), 0.7f);
  te.Step(1);
  EXPECT_FLOAT_EQ(slider.Value(), 0.f) << "set when the view starts";
  int finished = 0;
  // Neither the slider nor the callback reacts to this call, even after 120 frames, so a caller
  // must not wait for the callback to go on.
  loading.SetProgress(0.5f, 1.f, [&finished] { ++finished; });
  te.Step(120);
  EXPECT_FLOAT_EQ(slider.Value(), 0.f) << "progress is not shown";
  EXPECT_EQ(finished, 0);
  loading.Close();
  EXPECT_FALSE(view->ActiveSelf());
  // The reference would test false if the object had been destroyed, so this tells closing apart
  // from destruction.
  EXPECT_TRUE(view) << "deactivated, not destroyed";
}

}  // namespace
