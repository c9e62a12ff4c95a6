#pragma once
// Owner of the game's main state machine. Its one instance is made by the first read of
// Instance() and lives for the run.

#include <memory>

class GamePlay {
 public:
  static GamePlay& Instance();

  // Test seam: drops the instance so that the next read makes a fresh one. Every test engine does
  // so when it starts and ends; the game never calls it.
  static void ResetInstanceForTesting();

  GamePlay() = default;
  GamePlay(const GamePlay&) = delete;
  GamePlay& operator=(const GamePlay&) = delete;

 private:
  static std::unique_ptr<GamePlay> instance;
};
