#pragma once
// The experience display should refresh.

class RefreshExpValueEvent {
 public:
  RefreshExpValueEvent() = default;
};
