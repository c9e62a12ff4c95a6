/*
 * Stores the present view of the enabled touch cameras as their reset view. Start only hooks up
 * the button; the cameras are looked up at each click, so one that appears later is found too.
 */
#include "game/presentation/camera/demo/OnClickSetResetValues.h"

#include "engine/log/Debug.h"
#include "game/presentation/camera/CameraIsometricOrtho.h"
#include "game/presentation/camera/CameraPerspective.h"
#include "game/presentation/camera/CameraTopDownOrtho.h"
#include "game/presentation/camera/demo/SceneCameras.h"

void OnClickSetResetValues::Start() {
  btn = GetComponent<engine::ui::Button>();
  if (btn) {
    btn->onClick.Add({this, &OnClickSetResetValues::OnClickSetInitValues});
  } else {
    engine::Debug::LogError("OnClickSetResetValues: no button on '" + GetSceneObject().Name() + "'");
  }
}

void OnClickSetResetValues::OnClickSetInitValues() {
  using namespace Camkit::Cameras;
  // Find stops at the first camera of this kind; if that one is disabled, no other is tried.
  if (const engine::Ref<CameraPerspective> c = SceneCameras::Find<CameraPerspective>(); c && c->Enabled()) {
    c->SetResetValues(c->finalOffset, c->finalRotation, c->GetDistance());
  }
  if (const engine::Ref<CameraIsometricOrtho> c = SceneCameras::Find<CameraIsometricOrtho>(); c && c->Enabled()) {
    // Orthographic cameras store their size, since distance does not change the scale of such a
    // picture.
    c->SetResetValues(c->finalOffset, c->finalRotation, c->size);
  }
  if (const engine::Ref<CameraTopDownOrtho> c = SceneCameras::Find<CameraTopDownOrtho>(); c && c->Enabled()) {
    c->SetResetValues(c->finalOffset, c->finalRotation, c->size);
  }
}
