#pragma once
// The start-up loading view: its slider starts at 0; progress is not shown.

#include <functional>

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Slider.h"

class UILoginLoading : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Slider> mSlider;

  // Does nothing.
  void SetProgress(float progress, float duration, std::function<void()> finishCallback);
  // Deactivates the view's scene object.
  void Close();

 protected:
  void Start() override;
};
