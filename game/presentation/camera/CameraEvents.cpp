/*
 * Gives the static camera events their storage and empties all of them on an engine reset, so that
 * handlers added before the reset are not called after it.
 */
#include "game/presentation/camera/CameraEvents.h"

#include "engine/core/Lifecycle.h"

namespace Camkit::Events {

engine::Event<bool> CameraEvents::OnBeforeSwitchPerspective;
engine::Event<bool> CameraEvents::OnAfterSwitchPerspective;
engine::Event<CameraEvents::Action, bool> CameraEvents::OnRequestButtonAction;
engine::Event<engine::Ref<engine::SceneObject>, bool> CameraEvents::OnRequestObjectFocus;
engine::Event<engine::Ref<engine::SceneObject>, bool> CameraEvents::OnRequestObjectFollow;
engine::Event<float, bool, float> CameraEvents::OnRequestGroundHeightChange;
engine::Event<engine::Ref<engine::SceneObject>> CameraEvents::OnFocusComplete;

namespace {
// The lambda runs during static initialisation, after the events above it are constructed, just to
// register the reset handler. An event added to the class needs its own Clear call here.
[[maybe_unused]] const bool resetRegistered = [] {
  engine::Lifecycle::OnReset([] {
    CameraEvents::OnBeforeSwitchPerspective.Clear();
    CameraEvents::OnAfterSwitchPerspective.Clear();
    CameraEvents::OnRequestButtonAction.Clear();
    CameraEvents::OnRequestObjectFocus.Clear();
    CameraEvents::OnRequestObjectFollow.Clear();
    CameraEvents::OnRequestGroundHeightChange.Clear();
    CameraEvents::OnFocusComplete.Clear();
  });
  return true;
}();
}  // namespace

}  // namespace Camkit::Events
