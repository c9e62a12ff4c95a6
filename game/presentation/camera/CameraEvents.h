#pragma once
// The hub through which buttons and scripts ask the touch cameras for actions, focus, follow and
// ground-height changes. Raised synchronously; every raiser checks first that an event has
// handlers.

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"

namespace Camkit::Events {

class CameraEvents {
 public:
  enum class Action {
    SwitchPerspective = 0,
    DisableCameraMoves = 1,
    Help = 2,
    ResetCameraPositionRotation = 3,
    ForcePerspectiveMode = 4,
  };

  // (orthoMode)
  static engine::Event<bool> OnBeforeSwitchPerspective;
  static engine::Event<bool> OnAfterSwitchPerspective;
  // (action, active)
  static engine::Event<Action, bool> OnRequestButtonAction;
  // (target, allowYOffsetFromGround)
  static engine::Event<engine::Ref<engine::SceneObject>, bool> OnRequestObjectFocus;
  // (target, focusOnFollow)
  static engine::Event<engine::Ref<engine::SceneObject>, bool> OnRequestObjectFollow;
  // (newHeight, animate, duration)
  static engine::Event<float, bool, float> OnRequestGroundHeightChange;
  // (focused target)
  static engine::Event<engine::Ref<engine::SceneObject>> OnFocusComplete;
};

}  // namespace Camkit::Events
