#pragma once
// A lineup merge happened; the card arrows restart.

class RefreshArrowJumpEvent {
 public:
  RefreshArrowJumpEvent() = default;
};
