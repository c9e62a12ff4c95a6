#pragma once
// Dragging in the lineup editor is allowed or not.

class DisableDrayEvent {
 public:
  explicit DisableDrayEvent(bool allowDragValue) : allowDrag(allowDragValue) {}

  bool allowDrag = false;
};
