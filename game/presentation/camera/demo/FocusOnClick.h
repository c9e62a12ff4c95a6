#pragma once
// Demo marker: a tap on the object asks the touch cameras to focus on it, or to follow it; a tap
// elsewhere ends the follow.

#include "engine/input/TapSelectable.h"

class FocusOnClick : public engine::input::TapSelectable {
 public:
  // On selection ask for following instead of a one-off focus.
  bool follow = false;
  // Passed along with a follow request.
  bool focusOnFollow = false;

  void OnSelected() override;
  void OnDeselected() override;
};
