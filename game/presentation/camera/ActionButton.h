#pragma once
// A UI button that asks the touch cameras for an action.

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Button.h"
#include "game/presentation/camera/CameraEvents.h"

namespace Camkit::Designer::UI {

class ActionButton : public engine::Behaviour {
 public:
  Events::CameraEvents::Action action = Events::CameraEvents::Action::SwitchPerspective;
  // The button on the same object, found at start.
  engine::Ref<engine::ui::Button> btn;

  // Raises the camera action request (active) when it has handlers.
  void OnButtonClicked();

 protected:
  void Start() override;
};

}  // namespace Camkit::Designer::UI
