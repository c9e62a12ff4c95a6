#pragma once
// The current level changed; `Level` is the new one.

class GameLevelChangeEvent {
 public:
  explicit GameLevelChangeEvent(int level) : Level(level) {}

  int Level = 0;
};
