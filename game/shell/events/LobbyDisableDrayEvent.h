#pragma once
// Dragging in the lobby is switched on or off.

class LobbyDisableDrayEvent {
 public:
  explicit LobbyDisableDrayEvent(bool allowDragValue) : allowDrag(allowDragValue) {}

  bool allowDrag = false;
};
