/*
 * Turns selection and deselection of a tappable object into requests on the static camera events,
 * so it needs no reference to a camera.
 */
#include "game/presentation/camera/demo/FocusOnClick.h"

#include "engine/log/Debug.h"
#include "game/presentation/camera/CameraEvents.h"

using Camkit::Events::CameraEvents;

void FocusOnClick::OnSelected() {
  TapSelectable::OnSelected();
  engine::Debug::Log("OnSelect " + GetSceneObject().Name());
  const engine::Ref<engine::SceneObject> self(&GetSceneObject());
  if (follow) {
    if (!CameraEvents::OnRequestObjectFollow.Empty()) CameraEvents::OnRequestObjectFollow.Invoke(self, focusOnFollow);
  } else if (!CameraEvents::OnRequestObjectFocus.Empty()) {
    CameraEvents::OnRequestObjectFocus.Invoke(self, false);
  }
}

void FocusOnClick::OnDeselected() {
  TapSelectable::OnDeselected();
  engine::Debug::Log("OnDeselect " + GetSceneObject().Name());
  // The empty reference is the request to stop following; a focus is one-off and leaves nothing to
  // withdraw.
  if (follow && !CameraEvents::OnRequestObjectFollow.Empty()) CameraEvents::OnRequestObjectFollow.Invoke({}, focusOnFollow);
}
