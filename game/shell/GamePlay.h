#pragma once
// Owner of the game's main state machine "GameMainFsm". Its one instance is made by the first
// read of Instance() and lives for the run; the machine exists from OnStart() on.

#include <memory>

#include "engine/core/Ref.h"
#include "engine/framework/FsmRef.h"

namespace engine {
class FsmComponent;
}

class GamePlay {
 public:
  static constexpr const char* FsmName = "GameMainFsm";

  static GamePlay& Instance();
  // Whether Instance() has made the object yet.
  static bool HasInstance() { return instance != nullptr; }

  // Test seam: drops the instance so that the next read makes a fresh one. Every test engine does
  // so when it starts and ends; the game never calls it.
  static void ResetInstanceForTesting();

  GamePlay() = default;
  GamePlay(const GamePlay&) = delete;
  GamePlay& operator=(const GamePlay&) = delete;
  // The machine goes with its owner.
  ~GamePlay();

  // Once: builds "GameMainFsm" in GameClient::Fsm() with the six states (LaunchLoading, Lobby,
  // Battle, Settlement, EditLineup, Dispatch) and starts it in GameState_LaunchLoading. Later
  // calls do nothing; without a state-machine component an error is logged and nothing is built.
  void OnStart();

  // Unset until OnStart().
  const engine::fsm::FsmRef<GamePlay>& Fsm() const { return m_fsm; }

  engine::fsm::FsmRef<GamePlay> m_fsm;

 private:
  static std::unique_ptr<GamePlay> instance;
  engine::Ref<engine::FsmComponent> fsmComponent_;
};
