#pragma once
// Every level manager is ready.

class StateEventLevelReady {
 public:
  StateEventLevelReady() = default;
};
