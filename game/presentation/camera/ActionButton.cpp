/*
 * Turns a UI button's click into a static camera event, so the button needs no reference to a
 * camera.
 */
#include "game/presentation/camera/ActionButton.h"

#include "engine/log/Debug.h"

namespace Camkit::Designer::UI {

using Events::CameraEvents;

void ActionButton::Start() {
  btn = GetComponent<engine::ui::Button>();
  if (!btn) {
    engine::Debug::LogError("ActionButton: no button on '" + GetSceneObject().Name() + "'");
    return;
  }
  btn->onClick.Add({this, &ActionButton::OnButtonClicked});
}

void ActionButton::OnButtonClicked() {
  // Each click sends true, so repeated clicks do not toggle.
  if (!CameraEvents::OnRequestButtonAction.Empty()) CameraEvents::OnRequestButtonAction.Invoke(action, true);
}

}  // namespace Camkit::Designer::UI
