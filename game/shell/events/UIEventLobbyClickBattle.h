#pragma once
// The lobby's battle button was pressed and its stage title has played.

class UIEventLobbyClickBattle {
 public:
  UIEventLobbyClickBattle() = default;
};
