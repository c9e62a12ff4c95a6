#pragma once
// Sent during a drag; `isDisable` is the buttons' new interactable state.

class DrayUnitDisableBtnEvent {
 public:
  explicit DrayUnitDisableBtnEvent(bool isDisableValue) : isDisable(isDisableValue) {}

  bool isDisable = false;
};
