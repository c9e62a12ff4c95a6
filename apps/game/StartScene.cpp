/*
 * Builds the two scenes as plain functions and registers them by name, so the engine can call a
 * builder when it loads that scene. The start scene is assembled object by object under a single
 * root, with two cameras splitting the picture by layer: one draws the world, the other draws the
 * UI on top. The level scene is instantiated from a prefab, and its holder is then removed so that
 * the children stand as roots. Registration must come before the engine boots into the start
 * scene.
 */
#include "apps/game/StartScene.h"

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/assets/Prefab.h"
#include "engine/camera/Camera.h"
#include "engine/framework/BaseComponent.h"
#include "engine/framework/FsmComponent.h"
#include "engine/framework/ProcedureComponent.h"
#include "engine/log/Debug.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/EventSystem.h"
#include "game/config/CameraConfig.h"
#include "game/presentation/audio/MusicListener.h"
#include "game/presentation/audio/MusicMannager.h"
#include "game/presentation/camera/CameraBoundaries.h"
#include "game/presentation/camera/CameraPerspective.h"
#include "game/presentation/camera/Inputs.h"
#include "game/shell/BIComponent.h"
#include "game/shell/BattleComponent.h"
#include "game/shell/CameraComponent.h"
#include "game/shell/EventComponent.h"
#include "game/shell/GameClient.h"
#include "game/shell/GameEngineLoaderStartup.h"
#include "game/shell/LevelComponent.h"
#include "game/shell/ProcedureLaunch.h"
#include "game/shell/ProcedureMain.h"
#include "game/shell/ProcedurePreload.h"
#include "game/shell/SceneComponent.h"
#include "game/shell/SoundComponent.h"
#include "game/shell/UIRoot.h"
#include "game/storage/UserComponent.h"

namespace game_app {

namespace {

using engine::Ref;
using engine::SceneObject;

// Dereferences the parent, so it must not be null.
Ref<engine::Transform> Under(const Ref<SceneObject>& parent) { return engine::MakeRef(parent->GetTransform()); }

// The touch camera starts at the lobby's default view and keeps its ground point in a box
// around the islands; it draws everything but the UI.
void AddTouchCamera(const Ref<SceneObject>& root) {
  // The boundary comes before the camera because the camera's bounds component below needs a
  // reference to this box.
  const Ref<SceneObject> boundary = SceneObject::Create("CameraBoundary", Under(root));
  boundary->SetLayer(engine::Layers::FromName("Boundary"));
  engine::BoxCollider& box = boundary->AddComponent<engine::BoxCollider>();
  box.size = {60, 1, 60};

  const Ref<SceneObject> eye = SceneObject::Create("TouchCamera", Under(root));
  BattleSceneCameraInfo pose;
  // Fallback view, used only when there is no CameraConfig instance. From a height of 6.5 and a
  // pitch of 50 degrees, the view axis meets the ground about 6.5 / tan 50 = 5.45 ahead, near z =
  // -1.75.
  pose.Position = {0, 6.5f, -7.2f};
  pose.EulerAngles = {50, 0, 0};
  if (const CameraConfig* config = CameraConfig::Instance()) pose = config->DefaultCameraInfo;
  eye->GetTransform().SetPositionAndRotation(
      pose.Position, engine::Quaternion::Euler(pose.EulerAngles.x, pose.EulerAngles.y, pose.EulerAngles.z));
  engine::Camera& camera = eye->AddComponent<engine::Camera>();
  camera.isMain = true;
  // A layer's index is its bit in the mask: if the index were 5, 1 << 5 is 32 and ~32 keeps every
  // bit but that one. The UI camera uses the same bit without the inversion, so no layer is drawn
  // by both.
  camera.cullingMask = ~(1 << engine::Layers::FromName("UI"));
  eye->AddComponent<Camkit::Designer::Inputs>();
  auto& bounds = eye->AddComponent<Camkit::Cameras::CameraBoundaries>();
  bounds.boxCollider = engine::MakeRef(box);
  // The same box again, as its base type; both fields must refer to one collider.
  bounds.bounderiesCollider = Ref<engine::Collider>(engine::MakeRef(box));
  eye->AddComponent<Camkit::Cameras::CameraPerspective>();
}

// The dialogs' canvases stand in front of this camera, which draws the UI only, over the world.
void AddUiCamera(const Ref<SceneObject>& root) {
  const Ref<SceneObject> eye = SceneObject::Create("UICamera", Under(root));
  engine::Camera& camera = eye->AddComponent<engine::Camera>();
  camera.cullingMask = 1 << engine::Layers::FromName("UI");
  // Clearing only the depth keeps the world's colours already on screen; a full clear here would
  // wipe them.
  camera.clearFlags = engine::CameraClearFlags::Depth;
  camera.depth = 1;
}

// The root's components are added before any child object exists, so code that runs as a child is
// set up can already find them.
void BuildStartScene() {
  const Ref<SceneObject> root = SceneObject::Create(kStartRootName);
  SceneObject& r = *root;
  r.AddComponent<GameClient>();
  r.AddComponent<engine::BaseComponent>();
  r.AddComponent<engine::FsmComponent>();
  std::vector<std::unique_ptr<engine::ProcedureBase>> procedures;
  procedures.push_back(std::make_unique<ProcedureLaunch>());
  procedures.push_back(std::make_unique<ProcedurePreload>());
  procedures.push_back(std::make_unique<ProcedureMain>());
  // The component takes ownership of the procedures. The type given as the entry must be one of
  // those in the list.
  r.AddComponent<engine::ProcedureComponent>().Configure(std::move(procedures), typeid(ProcedureLaunch));
  r.AddComponent<UserComponent>();
  r.AddComponent<LevelComponent>();
  r.AddComponent<SceneComponent>();
  r.AddComponent<EventComponent>();
  r.AddComponent<CameraComponent>();
  r.AddComponent<SoundComponent>();
  r.AddComponent<BIComponent>();

  SceneObject::Create("UIRoot", Under(root), true)->AddComponent<UIRoot>();
  const Ref<SceneObject> battle = SceneObject::Create("Battle", Under(root));
  battle->AddComponent<BattleComponent>();
  const Ref<SceneObject> loader = SceneObject::Create("GameEngineLoader", Under(battle));
  // Switched off before its component is added, so the loader's start-up does not run while the
  // scene is being built.
  loader->SetActive(false);
  loader->AddComponent<GameEngineLoaderStartup>();

  AddTouchCamera(root);
  AddUiCamera(root);
  const Ref<SceneObject> music = SceneObject::Create("MusicMannager", Under(root));
  music->AddComponent<MusicMannager>();
  music->AddComponent<MusicListener>();
  SceneObject::Create("EventSystem", Under(root))->AddComponent<engine::ui::EventSystem>();
}

// The level scene: the template's root children become the scene's roots, in order.
void BuildMainScene() {
  engine::AssetStore* assets = engine::AssetStore::Current();
  // With no current asset store the reference stays empty and ends in the same error as a missing
  // template.
  const Ref<engine::Prefab> prefab = assets ? assets->Load<engine::Prefab>(kMainSceneName) : Ref<engine::Prefab>();
  if (!prefab) {
    engine::Debug::LogError(std::string("Scene '") + kMainSceneName + "': no template of that name in the bundles");
    return;
  }
  const Ref<SceneObject> holder = engine::Instantiate(*prefab);
  if (!holder) return;
  engine::Transform& top = holder->GetTransform();
  // The children are collected before any is moved, because detaching one shifts the indices of
  // the rest. With A, B and C, detaching inside the first loop would take A at index 0, then C at
  // index 1, and leave B behind.
  std::vector<engine::Transform*> children;
  for (int i = 0; i < top.ChildCount(); ++i) children.push_back(&top.GetChild(i));
  for (engine::Transform* child : children) child->SetParent({}, true);
  // Must follow the detaching, or the children would be destroyed with the holder.
  engine::DestroyImmediate(*holder);
}

}  // namespace

void RegisterStartScene() {
  engine::Scenes::Register(kStartSceneName, 0, BuildStartScene);
  engine::Scenes::Register(kMainSceneName, 1, BuildMainScene);
}

}  // namespace game_app
