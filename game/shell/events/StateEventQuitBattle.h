#pragma once
// The player confirmed quitting the battle.

class StateEventQuitBattle {
 public:
  StateEventQuitBattle() = default;
};
