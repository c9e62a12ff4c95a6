#pragma once
// A behaviour whose scene object is selected by a finger tap on a collider of the object or of
// its descendants (through the main camera, the default raycast layers), and deselected by a
// tap that hits anything else or nothing. Taps of fingers that went down over the UI are
// ignored. Derived classes hear the changes through OnSelected and OnDeselected.

#include "engine/input/Finger.h"
#include "engine/scene/Behaviour.h"

namespace engine::input {

class TapSelectable : public Behaviour {
 public:
  bool IsSelected() const { return selected_; }
  // OnSelected when not selected already.
  void Select();
  // OnDeselected when selected.
  void Deselect();

 protected:
  virtual void OnSelected() {}
  virtual void OnDeselected() {}
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void OnFingerTap(const Finger& finger);

  bool selected_ = false;
};

}  // namespace engine::input
