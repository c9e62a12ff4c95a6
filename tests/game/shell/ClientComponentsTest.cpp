// The client's components: the cameras and camera moves, the event bus objects, the main scene
// load, the dialog pipeline and the level module's ticks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <algorithm>
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/MissingObjectError.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Scenes.h"
#include "engine/test/TestEngine.h"
#include "engine/time/Time.h"
#include "game/presentation/camera/CameraPerspective.h"
#include "game/shell/CameraComponent.h"
#include "game/shell/DialogUtil.h"
#include "game/shell/EventBusObj.h"
#include "game/shell/EventComponent.h"
#include "game/shell/GameClient.h"
#include "game/shell/LevelComponent.h"
#include "game/shell/SceneComponent.h"
#include "game/shell/SceneUtils.h"
#include "game/shell/UIDialogPipeLine.h"
#include "game/shell/UIRoot.h"
#include "game/shell/events/StateEventLevelReady.h"

namespace {

using Camkit::Cameras::CameraPerspective;

::testing::AssertionResult SameRotation(const engine::Quaternion& a, const engine::Quaternion& b) {
  // A quaternion and its negative describe the same rotation. A negative dot product shows that
  // the two have opposite signs, so one of them is flipped before the components are compared.
  const float sign = engine::Quaternion::Dot(a, b) < 0.f ? -1.f : 1.f;
  const float d = std::max({std::fabs(a.x * sign - b.x), std::fabs(a.y * sign - b.y), std::fabs(a.z * sign - b.z),
                            std::fabs(a.w * sign - b.w)});
  // The largest difference of a single component decides, with room for float rounding.
  if (d <= 1e-5f) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << a.ToString() << " vs " << b.ToString();
}

class CameraComponentTest : public ::testing::Test {
 protected:
  // The object name matters more than the camera itself, because CameraComponent finds its cameras
  // by the names "TouchCamera" and "UICamera".
  engine::Camera& AddCamera(const char* name) {
    engine::Ref<engine::SceneObject> o = te.Create(name);
    o->GetTransform().SetPositionAndRotation({0, 10, -10}, engine::Quaternion::Euler(45, 0, 0));
    return o->AddComponent<engine::Camera>();
  }
  engine::test::TestEngine te;
};

TEST_F(CameraComponentTest, BindsBothCamerasWhenItWakes) {
  engine::Camera& touch = AddCamera("TouchCamera");
  engine::Camera& ui = AddCamera("UICamera");
  CameraPerspective& controller = touch.GetSceneObject().AddComponent<CameraPerspective>();
  // Added last, since the component looks for the cameras when it wakes, which happens while it is
  // being added.
  CameraComponent& camera = te.Create("Client")->AddComponent<CameraComponent>();
  EXPECT_EQ(camera.MainCamera().Get(), &touch);
  EXPECT_EQ(camera.UICamara().Get(), &ui);
  EXPECT_EQ(camera.CameraPerspective().Get(), &controller);
  EXPECT_EQ(camera.cameraPerspective.Get(), &controller) << "cached";

  // A destroyed controller is looked up again.
  engine::DestroyImmediate(controller);
  // The cached reference to a destroyed controller must read as none and must not block a later
  // lookup, which is what the replacement then shows.
  EXPECT_FALSE(camera.CameraPerspective());
  CameraPerspective& replacement = touch.GetSceneObject().AddComponent<CameraPerspective>();
  EXPECT_EQ(camera.CameraPerspective().Get(), &replacement);
}

TEST_F(CameraComponentTest, MissingCameraObjectsLeaveTheCamerasEmpty) {
  // A camera under another name shows that there is no fallback to whatever camera the scene has.
  AddCamera("SomeCamera");
  CameraComponent& camera = te.Create("Client")->AddComponent<CameraComponent>();
  EXPECT_FALSE(camera.MainCamera());
  EXPECT_FALSE(camera.UICamara());
  EXPECT_FALSE(camera.CameraPerspective());
}

TEST_F(CameraComponentTest, PlayCameraAnimationTurnsThePresetsEulerAnglesIntoARotation) {
  engine::Camera& touch = AddCamera("TouchCamera");
  touch.GetSceneObject().AddComponent<CameraPerspective>();
  CameraComponent& camera = te.Create("Client")->AddComponent<CameraComponent>();
  // The move is played through the camera that GameClient knows, not simply through the object it
  // is called on; without this line the call raises, as a later test shows.
  GameClient::SetCamera(engine::MakeRef(camera));
  te.Step(1);

  BattleSceneCameraInfo preset;
  preset.Position = {3, 18, -12};
  // Three different angles, so that turning about the axes in another order would give a visibly
  // different rotation.
  preset.EulerAngles = {50, 30, 10};
  preset.Fov = 99;  // not used
  int completed = 0;
  camera.PlayCameraAnimation(preset, 0.5f, [&completed] { ++completed; });
  // A frame lasts 1/60 s here, so 0.5 s takes 30 frames: after 29 the callback must not have run,
  // and the next one completes the move.
  te.Step(29);
  EXPECT_EQ(completed, 0);
  te.Step(1);
  EXPECT_EQ(completed, 1);
  const engine::Transform& t = touch.GetTransform();
  EXPECT_EQ(t.Position(), preset.Position);
  // The right-hand factor of a quaternion product applies first, so this turns 10 degrees about z,
  // then 50 about x, then 30 about y.
  const engine::Quaternion expected = engine::Quaternion::AngleAxis(30, {0, 1, 0}) *
                                      engine::Quaternion::AngleAxis(50, {1, 0, 0}) *
                                      engine::Quaternion::AngleAxis(10, {0, 0, 1});
  EXPECT_TRUE(SameRotation(t.Rotation(), expected)) << "about z, then x, then y";
  // The preset asks for a field of view of 99, and the move must leave the camera's own value
  // alone.
  EXPECT_FALSE(touch.FieldOfView() == 99.f);

  // The Euler-angle form reaches the same pose at its end (15 frames).
  preset.Position = {0, 12, -6};
  // The new position makes sure the check below cannot pass on the pose left by the first move.
  camera.PlayCameraAnimationWithEulerAngles(preset, 0.25f, [&completed] { ++completed; });
  te.Step(15);
  EXPECT_EQ(completed, 2);
  EXPECT_EQ(t.Position(), preset.Position);
  EXPECT_TRUE(SameRotation(t.Rotation(), expected));
}

TEST_F(CameraComponentTest, PlayCameraAnimationWithoutTheClientsCameraRaises) {
  CameraComponent& camera = te.Create("Client")->AddComponent<CameraComponent>();
  // Two separate preconditions are tested: first GameClient has no camera at all, then it has one,
  // but no "TouchCamera" with a controller exists.
  EXPECT_THROW(camera.PlayCameraAnimation({}, 1.f, {}), engine::MissingObjectError);
  GameClient::SetCamera(engine::MakeRef(camera));
  EXPECT_THROW(camera.PlayCameraAnimation({}, 1.f, {}), engine::MissingObjectError) << "no controller";
}

TEST(EventComponentTest, InitializationMakesTheBusReachable) {
  engine::test::TestEngine te;
  EXPECT_FALSE(EventBusObj::Instance());
  engine::Ref<engine::SceneObject> o = te.Create("Client");
  EventComponent& events = o->AddComponent<EventComponent>();
  events.Initialization();
  ASSERT_TRUE(EventBusObj::Instance());
  // The instance and its bus are both components of the very object that holds EventComponent, so
  // they live exactly as long as that object.
  EXPECT_EQ(&EventBusObj::Instance()->GetSceneObject(), o.Get());
  ASSERT_TRUE(EventBusObj::Instance()->MyEventBus);
  EXPECT_EQ(&EventBusObj::Instance()->MyEventBus->GetSceneObject(), o.Get());
  int received = 0;
  EventBusObj::Instance()->MyEventBus->Subscribe<StateEventLevelReady>(
      EventBus::EventHandler<StateEventLevelReady>::FromCallable([&received](const StateEventLevelReady&) { ++received; }));
  // Publishing calls the subscribers directly; the count is checked without running a frame.
  EventBusObj::Instance()->MyEventBus->Publish(StateEventLevelReady{});
  EXPECT_EQ(received, 1);
}

TEST(SceneComponentTest, EnterSceneMainLoadsInSingleModeAndCallsBack) {
  engine::test::TestEngine te;
  // Each scene creates one named root, so a search by name tells which scene is loaded.
  engine::Scenes::Register("Launch", 0, [] { engine::SceneObject::Create("LaunchRoot"); });
  engine::Scenes::Register("GameMain", 1, [] { engine::SceneObject::Create("MainRoot"); });
  engine::Scenes::Register("TranslateLevel", 2, [] { engine::SceneObject::Create("TranslateRoot"); });
  te.LoadSceneNow("Launch");
  engine::Ref<engine::SceneObject> client = te.Create("Client");
  // A load in single mode destroys the objects of the old scene. Without this the client, and with
  // it the SceneComponent that waits for the load, would go too.
  engine::Scenes::KeepAcrossSceneLoads(*client);
  SceneComponent& scenes = client->AddComponent<SceneComponent>();
  std::vector<std::string> calls;
  // Records the active scene at the time of the call, which proves that the callback runs after
  // the switch and not when the load is requested.
  scenes.EnterSceneMain([&calls] { calls.push_back(engine::Scenes::ActiveName()); });
  // The request only takes effect in the next frame.
  EXPECT_TRUE(calls.empty());
  te.Step(1);
  EXPECT_EQ(calls, std::vector<std::string>{"GameMain"});
  EXPECT_FALSE(engine::SceneObject::Find("LaunchRoot")) << "single mode replaces the scene";
  EXPECT_TRUE(client);
  EXPECT_EQ(SceneUtils::previousSceneName, "Launch");
  scenes.EnterSceneTranslateLevel([&calls] { calls.push_back(engine::Scenes::ActiveName()); });
  te.Step(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"GameMain", "TranslateLevel"}));
}

TEST(UIRootTest, InitializationInstallsTheGamesPipeline) {
  engine::test::TestEngine te;
  engine::Camera& uiCamera = te.Create("UICamera")->AddComponent<engine::Camera>();
  // The UI camera has to exist by now, because this component binds its cameras on waking and the
  // pipeline later takes the UI camera from it.
  CameraComponent& camera = te.Create("Client")->AddComponent<CameraComponent>();
  GameClient::SetCamera(engine::MakeRef(camera));
  engine::Ref<engine::SceneObject> rootObject = engine::SceneObject::Create("UIRoot", {}, true);
  UIRoot& root = rootObject->AddComponent<UIRoot>();
  // Copied before the initialization, so that the pointer can be compared with the one installed
  // afterwards.
  const auto before = Com::Qarn::Dialogs::DialogUtil::pipeline;
  root.Initialization();
  // The cast gives null when the installed pipeline is of another type, and the assertion then
  // ends the test before the pointer is used.
  auto* installed = dynamic_cast<UIDialogPipeLine*>(Com::Qarn::Dialogs::DialogUtil::pipeline.get());
  ASSERT_NE(installed, nullptr);
  EXPECT_NE(Com::Qarn::Dialogs::DialogUtil::pipeline, before) << "replaces the pipeline in place";
  EXPECT_EQ(installed->uiCamera.Get(), &uiCamera);
  EXPECT_EQ(installed->uiRoot.Get(), &rootObject->GetTransform());
  EXPECT_EQ(installed->GetRenderCamera().Get(), &uiCamera);
}

// Counts the ticks it gets with the frame they came in.
class CountingLevelModule : public GameLevelModule {
 public:
  // Points to a list owned by the test. It has no default target, so it must be set before the
  // first tick.
  std::vector<std::string>* log = nullptr;
  void Update() override { log->push_back("fixed@" + std::to_string(engine::Time::FrameCount())); }
  void LateUpdate() override { log->push_back("late@" + std::to_string(engine::Time::FrameCount())); }
};

TEST(LevelComponentTest, TicksTheModuleFromTheMomentItExists) {
  engine::test::Options options;
  options.frameDelta = 0.03f;  // fixed steps of 0.02 s: one in odd frames, two in even ones
  engine::test::TestEngine te(options);
  LevelComponent& level = te.Create("Client")->AddComponent<LevelComponent>();
  // Three frames without a module show that the ticks tolerate its absence.
  te.Step(3);
  EXPECT_EQ(level.LevelModule(), nullptr) << "nothing before Initialization";

  level.Initialization();
  ASSERT_NE(level.LevelModule(), nullptr);
  EXPECT_TRUE(level.LevelModule()->IsInit());
  EXPECT_FALSE(level.LevelModule()->IsInBattle());
  // These are frames 4 and 5, so the counting module is installed just before frame 6.
  te.Step(2);

  std::vector<std::string> log;
  auto module = std::make_unique<CountingLevelModule>();
  // Set before the module is handed over, since the test gives up its pointer on the next line.
  module->log = &log;
  level.SetLevelModule(std::move(module));
  te.Step(3);  // frames 6, 7 and 8
  // Update runs once per fixed step and LateUpdate once per frame, after the steps. Frame 7 adds
  // 0.03 s to an empty remainder, which gives one step and leaves 0.01 s; frame 8 raises that to
  // 0.04 s, which gives two.
  EXPECT_EQ(log, (std::vector<std::string>{"fixed@6", "fixed@6", "late@6", "fixed@7", "late@7", "fixed@8", "fixed@8",
                                           "late@8"}));
}

TEST(GameLevelModuleTest, InitializationRunsOnce) {
  GameLevelModule module;
  EXPECT_FALSE(module.IsInit());
  module.Initialization();
  // A second call must be harmless and leave the module initialized.
  module.Initialization();
  EXPECT_TRUE(module.IsInit());
  // Ticks before any battle must neither fail nor begin one.
  module.Update();
  module.LateUpdate();
  EXPECT_FALSE(module.IsInBattle()) << "no battle has begun";
}

}  // namespace
