#pragma once
// ContentSizeFitter: sizes its own rectangle to the minimum or preferred size of its layout
// elements (a list's content grows with its items).

#include "engine/core/TypeBuilder.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/ILayoutController.h"

namespace engine::ui {

class ContentSizeFitter : public Behaviour, public ILayoutController {
 public:
  enum class FitMode { Unconstrained, MinSize, PreferredSize };

  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  void SetLayoutHorizontal() override { Fit(0); }
  void SetLayoutVertical() override { Fit(1); }

  static void Describe(TypeBuilder<ContentSizeFitter>& t);

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void Fit(int axis);
};

}  // namespace engine::ui
