/*
 * Turns finger taps into one selected flag: from OnEnabled to OnDisabled each tap reaches
 * OnFingerTap, which casts a ray through the tapped point and ends in Select or Deselect. Both set
 * the flag before calling their hook, so IsSelected already gives the new state inside it.
 */
#include "engine/input/TapSelectable.h"

#include <optional>

#include "engine/camera/Camera.h"
#include "engine/input/Fingers.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Transform.h"

namespace engine::input {

void TapSelectable::Select() {
  if (selected_) return;
  selected_ = true;
  OnSelected();
}

void TapSelectable::Deselect() {
  if (!selected_) return;
  selected_ = false;
  OnDeselected();
}

void TapSelectable::OnEnabled() { Fingers::Tap().Add({this, &TapSelectable::OnFingerTap}); }

void TapSelectable::OnDisabled() { Fingers::Tap().Remove({this, &TapSelectable::OnFingerTap}); }

void TapSelectable::OnFingerTap(const Finger& finger) {
  if (finger.startedOverGui) return;
  const Ref<Camera> camera = Camera::Main();
  if (!camera) return;
  const std::optional<RaycastHit> hit = Physics::Raycast(camera->ScreenToRay(finger.position));
  const Transform* own = &GetTransform();
  // Climbing from the hit transform to the root lets a hit on a child count for this object. With
  // no hit the loop never runs and the tap deselects.
  for (const Transform* t = hit ? hit->transform.Get() : nullptr; t; t = t->Parent().Get()) {
    if (t == own) {
      Select();
      return;
    }
  }
  Deselect();
}

}  // namespace engine::input
