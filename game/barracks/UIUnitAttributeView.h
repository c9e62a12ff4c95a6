#pragma once
// The lineup editor's attribute panel of one unit kind: icon, occupation, localised name and
// level, HP, attack, attack speed and combat ability of the shown level, and two buttons that
// browse the levels 1 to 5 of the kind.

#include <functional>

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/scene/Behaviour.h"
#include "engine/tasks/RoutineHost.h"  // completes Behaviour for derived constructors
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/presentation/ui/AnimatedButton.h"

class UIUnitAttributeView : public engine::Behaviour {
 public:
  engine::Ref<AnimatedButton> backBtn;
  engine::Ref<engine::ui::Image> unitImg;
  engine::Ref<engine::ui::Image> occupationImg;
  // Relabelled by its localisation component.
  engine::Ref<engine::ui::Text> unitName;
  engine::Ref<engine::ui::Text> unitLvText;
  engine::Ref<engine::ui::Text> hpValueText;
  engine::Ref<engine::ui::Text> atkValueText;
  engine::Ref<engine::ui::Text> atkSpeedValueText;
  engine::Ref<engine::ui::Text> CAValueText;
  engine::Ref<AnimatedButton> lastLvBtn;
  engine::Ref<AnimatedButton> nextLvBtn;
  // The unit key the panel was opened with, and the one shown.
  int baseId = 0;
  int currentUseId = 0;
  // Run by the back button.
  std::function<void()> action;

  // Shows unit key `id` and listens to the three buttons.
  void Init(int id, std::function<void()> onBack);
  // The icon, occupation, name, level and numbers of unit key `id`; a key without its
  // ConfUnitGrowth or ConfUnitBasic row is logged and leaves those texts as they are.
  void LoadAttributeData(int id);
  void OnClickLastLvBtn();
  void OnClickNextLvBtn();
  // `id` is the neighbour in the direction of travel: at its level 0 the previous-level button
  // goes off, from level 6 the next-level one, at levels 1 to 5 both are on.
  void SetBtnStatus(int id);
  // Runs the back action, turns both level buttons on and drops the three listeners.
  void OnClickBackBtn();

  static void Describe(engine::TypeBuilder<UIUnitAttributeView>& t);

 private:
  void RemoveListeners();
};
