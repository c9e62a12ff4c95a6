/*
 * Switches a help panel on camera button events, with Show as the single place that keeps the flag
 * and the panel in step.
 */
#include "game/presentation/camera/demo/HelpPopup.h"

#include "engine/log/Debug.h"

using Camkit::Events::CameraEvents;

void HelpPopup::Start() {
  if (closeBtn) {
    closeBtn->onClick.Add({this, &HelpPopup::OnClickClose});
  } else {
    engine::Debug::LogError("HelpPopup: no close button on '" + GetSceneObject().Name() + "'");
  }
  Show(false);
  CameraEvents::OnRequestButtonAction.Add({this, &HelpPopup::OnRequestButtonAction});
}

// The event is static and outlives this component, so a handler left in it would still point here.
void HelpPopup::OnDestroyed() { CameraEvents::OnRequestButtonAction.Remove({this, &HelpPopup::OnRequestButtonAction}); }

void HelpPopup::Show(bool v) {
  shown = v;
  if (engine::ui::RectTransform* panel = popup.Get()) panel->GetSceneObject().SetActive(v);
}

void HelpPopup::OnRequestButtonAction(CameraEvents::Action action, bool) {
  if (action == CameraEvents::Action::Help) Show(!shown);
}

void HelpPopup::OnClickClose() { Show(false); }
