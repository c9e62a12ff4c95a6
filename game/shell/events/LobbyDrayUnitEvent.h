#pragma once
// A unit drag in the lobby started (true) or ended (false).

class LobbyDrayUnitEvent {
 public:
  explicit LobbyDrayUnitEvent(bool isLobbyDrayUnitValue) : isLobbyDrayUnit(isLobbyDrayUnitValue) {}

  bool isLobbyDrayUnit = false;
};
