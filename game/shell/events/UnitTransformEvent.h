#pragma once
// Sent during a drag; `inDrayScope` is the drag flag.

class UnitTransformEvent {
 public:
  explicit UnitTransformEvent(bool inDrayScopeValue) : inDrayScope(inDrayScopeValue) {}

  bool inDrayScope = false;
};
