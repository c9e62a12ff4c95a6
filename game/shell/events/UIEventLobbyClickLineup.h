#pragma once
// The lobby's lineup button was pressed.

class UIEventLobbyClickLineup {
 public:
  UIEventLobbyClickLineup() = default;
};
