#pragma once
// Demo button: a click makes the current view of each enabled touch camera in the scene the view
// its reset returns to.

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Button.h"

class OnClickSetResetValues : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Button> btn;

  void OnClickSetInitValues();

 protected:
  void Start() override;
};
