/*
 * Gives static access to the framework and game components through one shared set of slots. The
 * first object to wake becomes Instance and is kept across scene loads. Start then fills the slots
 * from the registry and starts a routine that, a frame later, sets isInitializedDone and raises
 * the initialized event. Until Start has run, the component getters return empty references unless
 * a setter was called, so code that needs a component early should wait for the flag or the event.
 */
#include "game/shell/GameClient.h"

#include "engine/core/Lifecycle.h"
#include "engine/framework/BaseComponent.h"
#include "engine/framework/FsmComponent.h"
#include "engine/framework/ProcedureComponent.h"
#include "engine/framework/Registry.h"
#include "engine/scene/Scenes.h"
#include "engine/tasks/Awaitable.h"
#include "game/shell/BIComponent.h"
#include "game/shell/BattleComponent.h"
#include "game/shell/CameraComponent.h"
#include "game/shell/EventComponent.h"
#include "game/shell/LevelComponent.h"
#include "game/shell/SceneComponent.h"
#include "game/shell/SoundComponent.h"
#include "game/shell/UIRoot.h"
#include "game/storage/UserComponent.h"

namespace {

// Holding every reference in one struct lets the reset below empty them all with a single
// assignment; a slot added here is covered without further work.
struct Slots {
  engine::Ref<GameClient> instance;
  engine::Ref<engine::BaseComponent> base;
  engine::Ref<engine::FsmComponent> fsm;
  engine::Ref<engine::ProcedureComponent> procedure;
  engine::Ref<UserComponent> user;
  engine::Ref<LevelComponent> level;
  engine::Ref<SceneComponent> scene;
  engine::Ref<EventComponent> event;
  engine::Ref<UIRoot> uiRoot;
  engine::Ref<CameraComponent> camera;
  engine::Ref<BattleComponent> battle;
  engine::Ref<SoundComponent> sound;
  engine::Ref<BIComponent> bi;
};

// The slots are built on the first call, so they are ready even for code that runs during the
// static initialization of another source file.
Slots& TheSlots() {
  static Slots slots;
  return slots;
}

// The slots, the flags and the event start clean in every test.
const bool kResetRegistered = [] {
  // This call runs while the constant is being initialized, which is the constant's whole purpose;
  // the callback itself runs only when a reset happens.
  engine::Lifecycle::OnReset([] {
    TheSlots() = Slots{};
    // Clearing drops the subscribers too, so whoever still wants the event after a reset has to
    // subscribe again.
    GameClient::OnGameClientComponentInitializedEvent.Clear();
    GameClient::isInitializedDone = false;
    GameClient::isBattleLauncherDone = false;
  });
  return true;
}();

}  // namespace

// The event is not replayed: a listener added after it was raised hears nothing for that start,
// and should read isInitializedDone first.
GameClient::OnGameClientComponentInitialized GameClient::OnGameClientComponentInitializedEvent;
bool GameClient::isInitializedDone = false;
bool GameClient::isBattleLauncherDone = false;

engine::Ref<GameClient> GameClient::Instance() { return TheSlots().instance; }
void GameClient::SetInstance(engine::Ref<GameClient> value) { TheSlots().instance = std::move(value); }
engine::Ref<engine::BaseComponent> GameClient::Base() { return TheSlots().base; }
void GameClient::SetBase(engine::Ref<engine::BaseComponent> value) { TheSlots().base = std::move(value); }
engine::Ref<engine::FsmComponent> GameClient::Fsm() { return TheSlots().fsm; }
void GameClient::SetFsm(engine::Ref<engine::FsmComponent> value) { TheSlots().fsm = std::move(value); }
engine::Ref<engine::ProcedureComponent> GameClient::Procedure() { return TheSlots().procedure; }
void GameClient::SetProcedure(engine::Ref<engine::ProcedureComponent> value) {
  TheSlots().procedure = std::move(value);
}
engine::Ref<UserComponent> GameClient::User() { return TheSlots().user; }
void GameClient::SetUser(engine::Ref<UserComponent> value) { TheSlots().user = std::move(value); }
engine::Ref<LevelComponent> GameClient::Level() { return TheSlots().level; }
void GameClient::SetLevel(engine::Ref<LevelComponent> value) { TheSlots().level = std::move(value); }
engine::Ref<SceneComponent> GameClient::Scene() { return TheSlots().scene; }
void GameClient::SetScene(engine::Ref<SceneComponent> value) { TheSlots().scene = std::move(value); }
engine::Ref<EventComponent> GameClient::Event() { return TheSlots().event; }
void GameClient::SetEvent(engine::Ref<EventComponent> value) { TheSlots().event = std::move(value); }
engine::Ref<::UIRoot> GameClient::UIRoot() { return TheSlots().uiRoot; }
// After the method's qualified name, lookup happens inside the class, where UIRoot means the
// getter; the leading :: reaches the type instead.
void GameClient::SetUIRoot(engine::Ref<::UIRoot> value) { TheSlots().uiRoot = std::move(value); }
engine::Ref<CameraComponent> GameClient::Camera() { return TheSlots().camera; }
void GameClient::SetCamera(engine::Ref<CameraComponent> value) { TheSlots().camera = std::move(value); }
engine::Ref<BattleComponent> GameClient::Battle() { return TheSlots().battle; }
void GameClient::SetBattle(engine::Ref<BattleComponent> value) { TheSlots().battle = std::move(value); }
engine::Ref<SoundComponent> GameClient::Sound() { return TheSlots().sound; }
void GameClient::SetSound(engine::Ref<SoundComponent> value) { TheSlots().sound = std::move(value); }
engine::Ref<BIComponent> GameClient::BI() { return TheSlots().bi; }
void GameClient::SetBI(engine::Ref<BIComponent> value) { TheSlots().bi = std::move(value); }

// Each slot keeps what the registry returned at this moment; a component registered later is not
// picked up unless its setter is called or the lookup runs again.
void GameClient::InitialFrameworkComponents() {
  SetBase(engine::Registry::Get<engine::BaseComponent>());
  SetFsm(engine::Registry::Get<engine::FsmComponent>());
  SetProcedure(engine::Registry::Get<engine::ProcedureComponent>());
}

void GameClient::InitialCustomComponents() {
  SetUser(engine::Registry::Get<UserComponent>());
  SetLevel(engine::Registry::Get<LevelComponent>());
  SetScene(engine::Registry::Get<SceneComponent>());
  SetEvent(engine::Registry::Get<EventComponent>());
  SetUIRoot(engine::Registry::Get<::UIRoot>());
  SetCamera(engine::Registry::Get<CameraComponent>());
  SetBattle(engine::Registry::Get<BattleComponent>());
  SetSound(engine::Registry::Get<SoundComponent>());
  SetBI(engine::Registry::Get<BIComponent>());
}

void GameClient::Wake() {
  // With an Instance already in place, a further object neither replaces it nor is kept across
  // scene loads by this method.
  if (Instance()) return;
  SetInstance(engine::MakeRef(*this));
  engine::Scenes::KeepAcrossSceneLoads(GetSceneObject());
}

// The slots are filled before the routine starts, so listeners of the event can already use the
// getters.
void GameClient::Start() {
  InitialFrameworkComponents();
  InitialCustomComponents();
  StartRoutine(OnGameClientComponentInitializedNotify());
}

engine::Routine GameClient::OnGameClientComponentInitializedNotify() {
  // Nothing is announced within Start itself, so a listener that subscribes before the routine
  // resumes is still in time.
  co_await engine::WaitFrame();
  // The flag goes up before the event, so a handler that reads it, directly or through code it
  // calls, finds it true.
  isInitializedDone = true;
  if (!OnGameClientComponentInitializedEvent.Empty()) OnGameClientComponentInitializedEvent.Invoke();
}
