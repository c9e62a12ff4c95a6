#pragma once
// Demo scene menu: its buttons load the next or the previous scene by build index, wrapping
// around at either end.

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Button.h"

class DemoMenu : public engine::Behaviour {
 public:
  // Build index of the active scene and the number of scenes, read at start.
  int index = 0;
  int total = 0;
  engine::Ref<engine::ui::Button> nextBtn;
  engine::Ref<engine::ui::Button> prevBtn;

  // Loads index + 1, or 0 from the last scene.
  void OnClickNext();
  // Loads index - 1, or the last scene from the first.
  void OnClickPrev();

 protected:
  void Start() override;
};
