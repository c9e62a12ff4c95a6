#pragma once
// Gold earned in a battle, to be flown to the lobby counter; `action` may be empty.

#include <functional>
#include <utility>

class UIEventGameVictory {
 public:
  UIEventGameVictory() = default;
  UIEventGameVictory(int countValue, std::function<void()> actionValue)
      : count(countValue), action(std::move(actionValue)) {}

  int count = 0;
  std::function<void()> action;
};
