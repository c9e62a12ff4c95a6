#pragma once
// Shows the main task (name and progress) with a button that claims its reward once completed.

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/scene/Behaviour.h"
#include "engine/tasks/RoutineHost.h"  // completes Behaviour for derived constructors
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/shell/events/TaskEventNewTask.h"
#include "game/shell/events/TaskEventProgressChange.h"
#include "game/shell/events/TaskEventStateChange.h"

class UIMainTaskPanel : public engine::Behaviour {
 public:
  static constexpr const char* ClaimRefusedText = "任务进行中，不能领取奖励";

  engine::Ref<engine::ui::Text> txtName;
  engine::Ref<engine::ui::Text> txtProgress;
  engine::Ref<engine::ui::Button> btnTask;
  int requiredNum = 0;

  // Wires the button and the three task messages.
  void Open();
  void Close();
  void Show();
  // Name and required value of the main task, then its progress; both texts empty without one.
  void Refresh();
  // "{0}/{1}", red while the main task is processing, green otherwise.
  void RefreshProgress();
  void OnTaskCompleteCall(int taskID);
  // Claims a completed main task; a running one only logs the refusal.
  void OnClickTaskButton();

  void OnTaskProgressChange(const TaskEventProgressChange& eventData);
  void OnTaskStateChange(const TaskEventStateChange& eventData);
  void OnNewTask(const TaskEventNewTask& eventData);

  static void Describe(engine::TypeBuilder<UIMainTaskPanel>& t);
};
