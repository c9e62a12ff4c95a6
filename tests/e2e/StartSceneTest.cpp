// The start scene as the game boots it: one root with the client, the framework's components
// and the game's nine, the loader waiting on an inactive object under the battle component's,
// the two cameras, the music and the event system; all of it still there once "GameMain" has
// loaded, whose template's children became that scene's roots.
#include <gtest/gtest.h>

#include <sstream>

#include "apps/game/StartScene.h"
#include "engine/camera/Camera.h"
#include "engine/framework/BaseComponent.h"
#include "engine/framework/ProcedureComponent.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/EventSystem.h"
#include "game/presentation/audio/MusicListener.h"
#include "game/presentation/audio/MusicMannager.h"
#include "game/presentation/camera/CameraBoundaries.h"
#include "game/presentation/camera/CameraPerspective.h"
#include "game/presentation/camera/Inputs.h"
#include "game/shell/BIComponent.h"
#include "game/shell/BattleComponent.h"
#include "game/shell/CameraComponent.h"
#include "game/shell/EventComponent.h"
#include "game/shell/GameEngineLoaderStartup.h"
#include "game/shell/ProcedureLaunch.h"
#include "game/shell/ProcedureMain.h"
#include "game/shell/SceneComponent.h"
#include "game/shell/SoundComponent.h"
#include "game/shell/UIRoot.h"
#include "game/storage/UserComponent.h"
#include "tests/e2e/E2eSupport.h"

namespace e2e {
namespace {

// A null object gives a null reference, so a missing child turns up as a failed expectation
// instead of a null dereference.
template <class T>
engine::Ref<T> On(const engine::Ref<engine::SceneObject>& o) {
  return o ? o->GetComponent<T>() : engine::Ref<T>();
}

TEST(StartSceneTest, OneKeptRootHoldsTheClientItsComponentsCamerasAndMusicThroughTheLevelScene) {
  // Declared before the host, so the folder is removed only after the host has been destroyed.
  engine::test::TempFolder folder("e2e-start-scene");
  GameHost host(Options(folder.Path() / "save", 1));
  // No frame has been stepped by the test yet. The checks from here to host.Step() describe the
  // scene as built, and some of them, such as the inactive loader, no longer hold after the first
  // frame.
  ASSERT_TRUE(host.Booted());
  EXPECT_EQ(engine::Scenes::ActiveName(), game_app::kStartSceneName);

  const engine::Ref<engine::SceneObject> root = engine::SceneObject::Find(game_app::kStartRootName);
  ASSERT_TRUE(root);
  EXPECT_FALSE(root->GetTransform().Parent()) << "the client's object is a root";
  const engine::Ref<GameClient> client = On<GameClient>(root);
  ASSERT_TRUE(client);
  // The static instance must be this very component, since the game's static accessors are used
  // for the checks further down.
  EXPECT_EQ(GameClient::Instance(), client);
  EXPECT_TRUE(On<engine::BaseComponent>(root) && On<engine::FsmComponent>(root));
  const engine::Ref<engine::ProcedureComponent> procedures = On<engine::ProcedureComponent>(root);
  ASSERT_TRUE(procedures);
  EXPECT_TRUE(On<UserComponent>(root) && On<LevelComponent>(root) && On<SceneComponent>(root) &&
              On<EventComponent>(root) && On<CameraComponent>(root) && On<SoundComponent>(root) &&
              On<BIComponent>(root));

  // Everything else lies under the root.
  const auto child = [&root](const char* path) {
    const engine::Ref<engine::Transform> t = root->GetTransform().Find(path);
    return t ? engine::MakeRef(t->GetSceneObject()) : engine::Ref<engine::SceneObject>();
  };
  EXPECT_TRUE(On<UIRoot>(child("UIRoot")));
  const engine::Ref<engine::SceneObject> battle = child("Battle");
  EXPECT_TRUE(On<BattleComponent>(battle));
  const engine::Ref<engine::SceneObject> loader = child("Battle/GameEngineLoader");
  ASSERT_TRUE(On<GameEngineLoaderStartup>(loader));
  // This has to be tested before the first step, which switches the loader on; the same object is
  // tested again afterwards.
  EXPECT_FALSE(loader->ActiveSelf()) << "the battle component activates the loader when it starts";
  const engine::Ref<engine::SceneObject> touch = child("TouchCamera");
  // Kept for the rest of the test: the camera component's slot and the main camera after the scene
  // load are both compared with this same object.
  const engine::Ref<engine::Camera> main = On<engine::Camera>(touch);
  ASSERT_TRUE(main);
  EXPECT_EQ(engine::Camera::Main(), main);
  EXPECT_TRUE(On<Camkit::Cameras::CameraPerspective>(touch) && On<Camkit::Designer::Inputs>(touch));
  const engine::Ref<Camkit::Cameras::CameraBoundaries> bounds = On<Camkit::Cameras::CameraBoundaries>(touch);
  ASSERT_TRUE(bounds);
  EXPECT_TRUE(bounds->boxCollider);
  EXPECT_TRUE(On<engine::Camera>(child("UICamera")));
  EXPECT_TRUE(On<MusicMannager>(child("MusicMannager")) && On<MusicListener>(child("MusicMannager")));
  EXPECT_EQ(MusicMannager::Instance(), On<MusicMannager>(child("MusicMannager")));
  EXPECT_TRUE(On<engine::ui::EventSystem>(child("EventSystem")));

  // The first frame starts them: the procedures from the launch, the slots filled, the loader on.
  host.Step();
  EXPECT_TRUE(procedures->HasProcedure<ProcedureLaunch>() && procedures->HasProcedure<ProcedureMain>());
  // The cast gives null both for another procedure and for none at all, so either case fails.
  EXPECT_TRUE(dynamic_cast<ProcedureLaunch*>(procedures->CurrentProcedure())) << "the launch comes first";
  // Fatal, because the next two lines dereference the camera component.
  ASSERT_TRUE(GameClient::Camera());
  EXPECT_EQ(GameClient::Camera()->MainCamera(), main);
  EXPECT_EQ(GameClient::Camera()->UICamara(), On<engine::Camera>(child("UICamera")));
  EXPECT_TRUE(loader->ActiveSelf());
  EXPECT_TRUE(GameClient::isBattleLauncherDone);

  // Into the lobby: "GameMain" loads, its roots stand beside the kept start root.
  std::ostringstream out;
  ScriptedRoad road(host, out);
  // The road steps the host until the lobby is ready, which includes the change of scene. If that
  // fails, nothing below has a meaning, so the test stops and prints the road's output.
  ASSERT_TRUE(road.LobbyReady()) << out.str();
  EXPECT_EQ(engine::Scenes::ActiveName(), game_app::kMainSceneName);
  for (const char* path : {"MapRoot/BattleRoot", "MapRoot/IslandRoot", "MapRoot/EnemyController",
                           "MapRoot/PlayerController", "MapRootPlayerMapEditController", "Water"})
    EXPECT_TRUE(engine::SceneObject::Find(path)) << path;
  EXPECT_FALSE(engine::SceneObject::Find("GameMain")) << "the template's holder is gone";
  // The first four references were taken before the load and are tested again without a new
  // lookup, so a fresh object with the same name would not hide a lost one. The UI camera is
  // looked up anew under the kept root.
  for (const engine::Ref<engine::SceneObject>& kept : {root, battle, loader, touch, child("UICamera")})
    EXPECT_TRUE(kept) << "lost in the load of GameMain";
  // Loading the level scene must not put another camera in the place of the one from the start
  // scene.
  EXPECT_EQ(engine::Camera::Main(), main);
  // The log is read last, so it covers the boot, the first frame and the way into the lobby
  // together.
  EXPECT_EQ(Errors(host), "");
}

}  // namespace
}  // namespace e2e
