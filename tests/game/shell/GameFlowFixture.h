#pragma once
// The game from its start scene on the shipped data, in frames of 0.1 s: the client's object with
// the framework's and the game's components, the three procedures (ProcedureLaunch the
// entrance), the scene and UI cameras, the audio manager and the asset-system loader, all kept
// across scene loads; and "GameMain" with the five level managers under their paths, as
// IslandFixture and the shipped-level test build them. The six components that the preload sets
// up note their Initialization in `trace`, as does every state of "GameMainFsm" its entry.
//
//   Boot();                       // the start scene, frame 0
//   te.Step(5);                   // through the procedures into the lobby
//   ASSERT_TRUE(StepUntilLobbyReady());

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/framework/BaseComponent.h"
#include "engine/framework/FsmComponent.h"
#include "engine/framework/ProcedureComponent.h"
#include "engine/platform/Application.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Scenes.h"
#include "game/barracks/BarracksManager.h"
#include "game/barracks/DragManager.h"
#include "game/level/GameBattleController.h"
#include "game/level/GameEnemyController.h"
#include "game/level/GamePlayerController.h"
#include "game/mapgrid/PlayerMapEditController.h"
#include "game/presentation/audio/MusicMannager.h"
#include "game/presentation/camera/CameraPerspective.h"
#include "game/shell/BIComponent.h"
#include "game/shell/BattleComponent.h"
#include "game/shell/CameraComponent.h"
#include "game/shell/EventBusObj.h"
#include "game/shell/EventComponent.h"
#include "game/shell/GameClient.h"
#include "game/shell/GameEngineLoaderStartup.h"
#include "game/shell/GamePlay.h"
#include "game/shell/GameState_Battle.h"
#include "game/shell/GameState_Dispatch.h"
#include "game/shell/GameState_EditLineup.h"
#include "game/shell/GameState_LaunchLoading.h"
#include "game/shell/GameState_Lobby.h"
#include "game/shell/GameState_Settlement.h"
#include "game/shell/LevelComponent.h"
#include "game/shell/ProcedureLaunch.h"
#include "game/shell/ProcedureMain.h"
#include "game/shell/ProcedurePreload.h"
#include "game/shell/SceneComponent.h"
#include "game/shell/SceneEventBus.h"
#include "game/shell/SoundComponent.h"
#include "game/shell/UIRoot.h"
#include "game/storage/UserComponent.h"
#include "tests/game/level/IslandFixture.h"

namespace flowtest {

// What the start-up did, in order.
inline std::vector<std::string>& Trace() {
  static std::vector<std::string> trace;
  return trace;
}

struct TracedUser : UserComponent {
  void Initialization() override {
    Trace().push_back("User");
    UserComponent::Initialization();
  }
};
struct TracedLevel : LevelComponent {
  void Initialization() override {
    Trace().push_back("Level");
    LevelComponent::Initialization();
  }
};
struct TracedEvent : EventComponent {
  void Initialization() override {
    Trace().push_back("Event");
    EventComponent::Initialization();
  }
};
struct TracedUIRoot : UIRoot {
  void Initialization() override {
    Trace().push_back("UIRoot");
    UIRoot::Initialization();
  }
};
struct TracedSound : SoundComponent {
  void Initialization() override {
    Trace().push_back("Sound");
    SoundComponent::Initialization();
  }
};
struct TracedBI : BIComponent {
  void Initialization() override {
    Trace().push_back("BI");
    BIComponent::Initialization();
  }
};

class GameFlowFixture : public leveltest::IslandFixture {
 public:
  static constexpr float kFrame = 0.1f;

 protected:
  explicit GameFlowFixture(float frame = kFrame) : IslandFixture(leveltest::ShippedAssets(frame)) {}

  void SetUp() override {
    IslandFixture::SetUp();
    Trace().clear();
    engine::Scenes::Register("Start", 0, [this] { BuildStart(); });
    engine::Scenes::Register("GameMain", 1, [this] { BuildGameMain(); });
  }
  void TearDown() override {
    // The machine's last leave and the recorders run while the fixture's members still exist.
    GamePlay::ResetInstanceForTesting();
    if (EventBusObj::Instance() && EventBusObj::Instance()->MyEventBus) Bus().UnsubscribeAndClearAllEvents();
    DragManager::Clean();
    Trace().clear();
    IslandFixture::TearDown();
  }

  // The start scene, as frame 0 of the game builds it.
  // The host's activity class is defined, so that the platform bridge finds it.
  void Boot() {
    te.Android().DefineClass(engine::platform::Application::Identifier() + ".AppActivity");
    te.LoadSceneNow("Start");
  }
  // Calls of the host's splash hiding so far.
  int SplashesHidden() {
    int n = 0;
    for (const auto& call : te.Android().Calls()) n += call.method == "hideAndroidSplash";
    return n;
  }

  void BuildStart() {
    engine::Ref<engine::SceneObject> root = te.Create("GameClient");
    const auto under = [&root, this](const char* name) { return te.Create(name, engine::MakeRef(root->GetTransform())); };
    engine::Ref<engine::SceneObject> touch = under("TouchCamera");
    engine::Camera& main = touch->AddComponent<engine::Camera>();
    main.isMain = true;
    touch->GetTransform().SetPositionAndRotation({2, 8, -10}, engine::Quaternion::Euler(45, 0, 0));
    touch->AddComponent<Camkit::Cameras::CameraPerspective>();
    engine::Ref<engine::SceneObject> ui = under("UICamera");
    ui->GetTransform().SetPosition({0, 500, 0});
    ui->AddComponent<engine::Camera>();
    audio = engine::MakeRef(under("Audio")->AddComponent<MusicMannager>());
    engine::Ref<engine::SceneObject> loader = under("Loader");
    loader->SetActive(false);
    loader->AddComponent<GameEngineLoaderStartup>();

    root->AddComponent<engine::BaseComponent>();
    root->AddComponent<engine::FsmComponent>();
    engine::ProcedureComponent& procedures = root->AddComponent<engine::ProcedureComponent>();
    std::vector<std::unique_ptr<engine::ProcedureBase>> list;
    list.push_back(std::make_unique<ProcedureLaunch>());
    list.push_back(std::make_unique<ProcedurePreload>());
    list.push_back(std::make_unique<ProcedureMain>());
    procedures.Configure(std::move(list), typeid(ProcedureLaunch));
    root->AddComponent<TracedUser>();
    root->AddComponent<TracedLevel>();
    root->AddComponent<SceneComponent>();
    root->AddComponent<TracedEvent>();
    root->AddComponent<TracedUIRoot>();
    root->AddComponent<CameraComponent>();
    root->AddComponent<BattleComponent>();
    root->AddComponent<TracedSound>();
    root->AddComponent<TracedBI>();
    root->AddComponent<GameClient>();
    client = root;
  }

  // "GameMain": the island scene of IslandFixture and the other four managers.
  void BuildGameMain() {
    Trace().push_back("GameMain built");
    mapMgr = nullptr;
    Scene();
    const auto root = engine::MakeRef(engine::SceneObject::Find("MapRoot")->GetTransform());
    battle = engine::MakeRef(te.Create("BattleRoot", root)->AddComponent<GameBattleController>());
    te.Create("EnemyController", root)->AddComponent<GameEnemyController>();
    te.Create("PlayerController", root)->AddComponent<GamePlayerController>();
    te.Create("MapRootPlayerMapEditController")->AddComponent<PlayerMapEditController>();
  }

  // ---- The machine.
  engine::fsm::Fsm<GamePlay>* Machine() const {
    return GamePlay::HasInstance() ? GamePlay::Instance().Fsm().Get() : nullptr;
  }
  // The current state's class name, "none" without a machine.
  std::string Current() const {
    engine::fsm::Fsm<GamePlay>* fsm = Machine();
    if (!fsm || !fsm->CurrentStateType()) return "none";
    const std::type_index t = *fsm->CurrentStateType();
    if (t == typeid(GameState_LaunchLoading)) return "LaunchLoading";
    if (t == typeid(GameState_Lobby)) return "Lobby";
    if (t == typeid(GameState_Battle)) return "Battle";
    if (t == typeid(GameState_Settlement)) return "Settlement";
    if (t == typeid(GameState_EditLineup)) return "EditLineup";
    if (t == typeid(GameState_Dispatch)) return "Dispatch";
    return "other";
  }
  template <class S>
  S& State() {
    S* s = Machine() ? Machine()->GetState<S>() : nullptr;
    if (!s) throw std::logic_error("no GameMainFsm state");
    return *s;
  }
  // The current procedure's class name, "none" before the machine is built.
  std::string Procedure() const {
    engine::Ref<engine::ProcedureComponent> procedures = GameClient::Procedure();
    engine::ProcedureBase* current = procedures ? procedures->CurrentProcedure() : nullptr;
    if (!current) return "none";
    if (dynamic_cast<ProcedureLaunch*>(current)) return "Launch";
    if (dynamic_cast<ProcedurePreload*>(current)) return "Preload";
    if (dynamic_cast<ProcedureMain*>(current)) return "Main";
    return "other";
  }

  SceneEventBus& Bus() { return *EventBusObj::Instance()->MyEventBus; }
  template <class T>
  void Publish(const T& message) {
    Bus().Publish(message);
  }
  // Appends describe(message) to `published` for every message of class T.
  template <class T, class F>
  void Record(F describe) {
    Bus().Subscribe<T>(EventBus::EventHandler<T>::FromCallable(
        [this, describe](const T& message) { published.push_back(describe(message)); }));
  }

  // Steps until the lobby has handled a level-ready (its dialogs are open).
  bool StepUntilLobbyReady(int maxFrames = 100) {
    return te.StepUntil([this] { return Current() == "Lobby" && State<GameState_Lobby>().isLevelMgrReady; },
                        maxFrames);
  }
  bool StepUntilState(const std::string& state, int maxFrames = 100) {
    return te.StepUntil([this, state] { return Current() == state; }, maxFrames);
  }

  // The texts of every warning, error and exception logged so far.
  std::vector<std::string> Problems() {
    std::vector<std::string> out;
    for (const engine::LogEntry& e : te.Logs().Entries())
      if (e.level != engine::LogLevel::Info) out.push_back(e.text);
    return out;
  }

  engine::Ref<MusicMannager> audio;
  engine::Ref<GameBattleController> battle;
  std::vector<std::string> published;
};

}  // namespace flowtest
