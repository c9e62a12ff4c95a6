#pragma once
// Demo help panel: starts hidden, the camera action Help shows or hides it, its close button
// hides it.

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/presentation/camera/CameraEvents.h"

class HelpPopup : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::RectTransform> popup;
  engine::Ref<engine::ui::Button> closeBtn;
  bool shown = false;

  // The panel's object is active exactly when v.
  void Show(bool v);
  // Help toggles the panel; every other action is ignored.
  void OnRequestButtonAction(Camkit::Events::CameraEvents::Action action, bool active);
  void OnClickClose();

 protected:
  void Start() override;
  void OnDestroyed() override;
};
