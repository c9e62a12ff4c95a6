#pragma once
// Picks the fingers of one gesture: optionally leaving out those that went down over the UI,
// and yielding them only when exactly `count` remain (0: any number).

#include <vector>

#include "engine/input/Finger.h"

namespace engine::input {

struct Filter {
  int count = 0;
  bool ignoreStartedOverGui = true;

  // The current fingers that pass, in the order they went down; empty when the count differs.
  std::vector<Finger> GetFingers() const;
  // How many fingers GetFingers() would yield, without making the list.
  int FingerCount() const;
};

}  // namespace engine::input
