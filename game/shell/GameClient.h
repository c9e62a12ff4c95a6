#pragma once
// The root behaviour of the game logic: kept across scene loads, it exposes the framework's and
// the game's components in static slots (GameClient::User(), GameClient::Level(), ...). The
// slots are filled from the component registry when the client starts.

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/tasks/Routine.h"

namespace engine {
class BaseComponent;
class FsmComponent;
class ProcedureComponent;
}  // namespace engine

class UserComponent;
class LevelComponent;
class SceneComponent;
class EventComponent;
class UIRoot;
class CameraComponent;
class BattleComponent;
class SoundComponent;
class BIComponent;
class UILoginLoading;

class GameClient : public engine::Behaviour {
 public:
  using OnGameClientComponentInitialized = engine::Event<>;

  // The first client that woke.
  static engine::Ref<GameClient> Instance();
  static void SetInstance(engine::Ref<GameClient> value);

  // Raised when the components are marked initialised.
  static OnGameClientComponentInitialized OnGameClientComponentInitializedEvent;
  // Set one frame after a client started.
  static bool isInitializedDone;
  // Set by BattleComponent when it activates the asset-system loader, and when that completes.
  static bool isBattleLauncherDone;

  static engine::Ref<engine::BaseComponent> Base();
  static void SetBase(engine::Ref<engine::BaseComponent> value);
  static engine::Ref<engine::FsmComponent> Fsm();
  static void SetFsm(engine::Ref<engine::FsmComponent> value);
  static engine::Ref<engine::ProcedureComponent> Procedure();
  static void SetProcedure(engine::Ref<engine::ProcedureComponent> value);

  static engine::Ref<::UserComponent> User();
  static void SetUser(engine::Ref<::UserComponent> value);
  static engine::Ref<::LevelComponent> Level();
  static void SetLevel(engine::Ref<::LevelComponent> value);
  static engine::Ref<::SceneComponent> Scene();
  static void SetScene(engine::Ref<::SceneComponent> value);
  static engine::Ref<::EventComponent> Event();
  static void SetEvent(engine::Ref<::EventComponent> value);
  static engine::Ref<::UIRoot> UIRoot();
  static void SetUIRoot(engine::Ref<::UIRoot> value);
  static engine::Ref<::CameraComponent> Camera();
  static void SetCamera(engine::Ref<::CameraComponent> value);
  static engine::Ref<::BattleComponent> Battle();
  static void SetBattle(engine::Ref<::BattleComponent> value);
  static engine::Ref<::SoundComponent> Sound();
  static void SetSound(engine::Ref<::SoundComponent> value);
  static engine::Ref<::BIComponent> BI();
  static void SetBI(engine::Ref<::BIComponent> value);

  // Base, Fsm and Procedure from the registry, in this order (unset when missing).
  static void InitialFrameworkComponents();
  // User, Level, Scene, Event, UIRoot, Camera, Battle, Sound and BI, in this order.
  static void InitialCustomComponents();

  // The start-up loading view; nothing uses it.
  engine::Ref<UILoginLoading> LoginLoadingUI;

 protected:
  // The first live client claims Instance and survives scene loads; a later one does neither.
  void Wake() override;
  // Fills the slots and starts the one-frame routine.
  void Start() override;

 private:
  engine::Routine OnGameClientComponentInitializedNotify();
};
