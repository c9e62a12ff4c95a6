#pragma once
// The title played before a battle: it rises while its mask grows eight-fold (0.4 s), waits
// 0.8 s, runs `action`, then flies up, grows and fades over GameConfig.UIMainBtnAniDuration,
// runs `endAction` and destroys itself.

#include <functional>

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/scene/Behaviour.h"
#include "engine/tasks/RoutineHost.h"  // completes Behaviour for derived constructors
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class PlayStageTitle : public engine::Behaviour {
 public:
  static constexpr float kRiseSeconds = 0.8f;
  static constexpr float kMaskSeconds = 0.4f;
  static constexpr float kMaskGrowth = 8.0f;
  static constexpr float kHoldSeconds = 0.8f;
  static constexpr float kFlyUp = 1400.0f;
  static constexpr float kFlyScale = 10.0f;

  // Its LocalizeParams gets "level".
  engine::Ref<engine::ui::Text> chapterText;
  engine::Ref<engine::ui::RectTransform> mask;
  engine::Ref<engine::ui::CanvasGroup> CanvasGroup;
  std::function<void()> action;
  std::function<void()> endAction;

  // Stores the callbacks, shows the current level, resets the placement, plays the battle-title
  // sound and starts the opening animation.
  void Init(std::function<void()> _action, std::function<void()> _endAction);
  void DisplayAnimation();
  void UpAnimation();

  static void Describe(engine::TypeBuilder<PlayStageTitle>& t);
};
