#pragma once
// Demo keys for vertical sync and the target frame rate: F1 sync off and the platform's rate,
// F2 sync every frame and 60, F3 every second frame and 30, F4 sync off and 30. Of several keys
// going down in one frame the later in that order wins.

#include "engine/scene/Behaviour.h"

class FPSFixer : public engine::Behaviour {
 protected:
  void Update() override;
};
