#pragma once
// What the game states share: the machine type, the scene's bus (none before the event
// component's initialisation), subscriptions bound to a state and calls that must not cut a
// state's hook short.

#include <exception>
#include <memory>
#include <string_view>

#include "engine/framework/Fsm.h"
#include "engine/log/Debug.h"
#include "game/shell/EventBus.h"
#include "game/shell/SceneEventBus.h"

class GamePlay;
class GameLevelModule;
struct BattleSceneCameraInfo;

namespace GameStateKit {

using GameFsm = engine::fsm::Fsm<GamePlay>;

// The scene's bus; null while there is none.
SceneEventBus* Bus();

template <class C, class M, class T>
  requires std::derived_from<C, M>
void Subscribe(C* receiver, void (M::*method)(const T&)) {
  if (SceneEventBus* bus = Bus()) bus->Subscribe(receiver, method);
}
template <class C, class M, class T>
  requires std::derived_from<C, M>
void Unsubscribe(C* receiver, void (M::*method)(const T&)) {
  if (SceneEventBus* bus = Bus()) bus->Unsubscribe(receiver, method, false);
}
template <class T>
void Publish(const T& message) {
  if (SceneEventBus* bus = Bus()) bus->Publish(message);
}

// The running level module; null (with an error naming `who`) when there is none.
GameLevelModule* LevelModule(std::string_view who);

// Plays a camera move of GameClient::Camera(); a missing camera or controller is logged.
void PlayCamera(std::string_view who, const BattleSceneCameraInfo& preset, float duration);

// A mark a state holds for its whole life: delayed calls keep a weak watch on it and run only
// while the state still exists.
class LifeMark {
 public:
  std::weak_ptr<const char> Watch() const { return mark_; }

 private:
  std::shared_ptr<const char> mark_ = std::make_shared<const char>('\0');
};

// Runs `step`; an exception it throws is logged and the caller goes on.
template <class F>
void Guarded(F&& step) {
  try {
    step();
  } catch (...) {
    engine::Debug::LogException(std::current_exception());
  }
}

}  // namespace GameStateKit
