#pragma once
// Where the input comes from: a window front end, or a script in tests and headless runs.

#include "engine/input/InputFrame.h"

namespace engine::input {

class InputSource {
 public:
  virtual ~InputSource() = default;
  // Called once per frame, in the input step.
  virtual InputFrame Poll() = 0;
};

}  // namespace engine::input
