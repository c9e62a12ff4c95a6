#pragma once
// One task or condition as a list row: name, status, reward, progress bar and a button that
// calls back with the row's id.

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/scene/Behaviour.h"
#include "engine/tasks/RoutineHost.h"  // completes Behaviour for derived constructors
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/presentation/ui/AnimatedButton.h"

class UIConditionItemView : public engine::Behaviour {
 public:
  static constexpr const char* BodyIconSprite = "ResIcon_Body";

  int uniqueID = 0;
  engine::Ref<engine::ui::Text> conditionStatusText;
  engine::Ref<engine::ui::Text> conditionNameText;
  engine::Ref<AnimatedButton> btn;
  engine::Ref<engine::ui::Image> rewardsImg;
  engine::Ref<engine::ui::Text> rewardsNumText;
  engine::Ref<engine::ui::Image> progressImg;
  engine::Ref<engine::ui::Image> finishImg;
  engine::Ref<engine::ui::Text> progressText;
  std::function<void(int)> action;

  void Init(int id, int status, const std::string& name, int rewardsIcon, int rewardsNum, float progress,
            float taskTotal, std::function<void(int)> onClick);
  // Shows the finished mark; the button stops taking clicks.
  void DisableBtn();
  void RefreshStatue(const std::string& status);
  void RefreshProgress(float currentValue, float totalValue);
  // Unwires the button and destroys the row.
  void UnInit();
  void OnClickBtn();

  static void Describe(engine::TypeBuilder<UIConditionItemView>& t);
};
