#pragma once
// Stamina was spent.

class RecoverStaminaEvent {
 public:
  RecoverStaminaEvent() = default;
};
