#pragma once
// The player continued from the result dialog.

class StateEventSettlementFinish {
 public:
  StateEventSettlementFinish() = default;
};
