/*
 * Displays the game's main task and lets the player claim its reward. Open hooks up the button and
 * subscribes to three task messages, whose handlers ignore the message contents and read the
 * current task from GameTaskManager again. New task and state messages run a full Refresh, while
 * progress messages redraw only the counter from the cached requiredNum. Close takes down what
 * Open set up, so the two belong in pairs.
 */
#include "game/tasks/UIMainTaskPanel.h"

#include "engine/log/Debug.h"
#include "engine/log/Format.h"
#include "game/tasks/ConditionManager.h"
#include "game/tasks/GameTaskManager.h"
#include "game/tasks/TaskContext.h"

namespace {

void SetText(const engine::Ref<engine::ui::Text>& text, std::string value) {
  if (text) text->text = std::move(value);
}

}  // namespace

void UIMainTaskPanel::Open() {
  if (btnTask) btnTask->onClick.Add({this, &UIMainTaskPanel::OnClickTaskButton});
  // Bus() throws when the bus does not exist, and by then the button is already wired.
  SceneEventBus& bus = TaskContext::Bus();
  bus.Subscribe(this, &UIMainTaskPanel::OnTaskProgressChange);
  bus.Subscribe(this, &UIMainTaskPanel::OnTaskStateChange);
  bus.Subscribe(this, &UIMainTaskPanel::OnNewTask);
}

void UIMainTaskPanel::Close() {
  if (btnTask) btnTask->onClick.Remove({this, &UIMainTaskPanel::OnClickTaskButton});
  // The bus is fetched directly instead of through TaskContext::Bus(), so closing after the bus is
  // gone returns quietly instead of throwing.
  engine::Ref<EventBusObj> obj = EventBusObj::Instance();
  if (!obj || !obj->MyEventBus) return;
  SceneEventBus& bus = *obj->MyEventBus;
  bus.Unsubscribe(this, &UIMainTaskPanel::OnTaskProgressChange, false);
  bus.Unsubscribe(this, &UIMainTaskPanel::OnTaskStateChange, false);
  bus.Unsubscribe(this, &UIMainTaskPanel::OnNewTask, false);
}

void UIMainTaskPanel::Show() {
  Refresh();
}

void UIMainTaskPanel::Refresh() {
  // The shared_ptr copy keeps the task alive for this call even if the manager moves to another
  // one.
  const std::shared_ptr<GameTask> task = GameTaskManager::Instance().MainTask;
  if (!task) {  // the chain is finished
    SetText(txtName, "");
    SetText(txtProgress, "");
    return;
  }
  SetText(txtName, task->confTask->TaskName);
  // Cached for RefreshProgress, which does not look it up again; it must be renewed whenever the
  // main task changes, before the counter is drawn.
  requiredNum = Functions::Condition::ConditionManager::Instance().GetRequiredNum(task->confTask->ConditionID);
  RefreshProgress();
}

void UIMainTaskPanel::RefreshProgress() {
  const std::shared_ptr<GameTask> task = GameTaskManager::Instance().MainTask;
  if (!task || !txtProgress) return;
  txtProgress->text = engine::Format("{0}/{1}", task->GameTaskProgress(), requiredNum);
  // Red means still processing; every other state shows green, not just Completed.
  txtProgress->color = task->EmGameTaskState() == EmGameTaskState::Processing ? engine::Color(1, 0, 0, 1)
                                                                               : engine::Color(0, 1, 0, 1);
}

// Blanks the texts without asking the manager, until the next Refresh fills them from the main
// task.
void UIMainTaskPanel::OnTaskCompleteCall(int /*taskID*/) {
  SetText(txtName, "");
  SetText(txtProgress, "");
}

void UIMainTaskPanel::OnClickTaskButton() {
  GameTaskManager& manager = GameTaskManager::Instance();
  const std::shared_ptr<GameTask> task = manager.MainTask;
  if (!task) return;
  // The state at the moment of the click decides: a completed task goes to the manager for its
  // reward, a processing one logs the refusal, and other states do nothing.
  switch (task->EmGameTaskState()) {
    case EmGameTaskState::Processing:
      engine::Debug::LogError(ClaimRefusedText);
      break;
    case EmGameTaskState::Completed:
      manager.OnGetRewardOver(task->GameTaskID());
      break;
    default:
      break;
  }
}

// The task itself is unchanged, so its name and required number can stay as they are.
void UIMainTaskPanel::OnTaskProgressChange(const TaskEventProgressChange& /*eventData*/) {
  RefreshProgress();
}

void UIMainTaskPanel::OnTaskStateChange(const TaskEventStateChange& /*eventData*/) {
  Refresh();
}

void UIMainTaskPanel::OnNewTask(const TaskEventNewTask& /*eventData*/) {
  Refresh();
}

// Besides the fields, Open, Close and Show are registered by name; the message handlers are not.
void UIMainTaskPanel::Describe(engine::TypeBuilder<UIMainTaskPanel>& t) {
  t.Base<engine::Behaviour>();
  t.Field("txtName", &UIMainTaskPanel::txtName);
  t.Field("txtProgress", &UIMainTaskPanel::txtProgress);
  t.Field("btnTask", &UIMainTaskPanel::btnTask);
  t.Field("requiredNum", &UIMainTaskPanel::requiredNum);
  t.Method("Open", &UIMainTaskPanel::Open);
  t.Method("Close", &UIMainTaskPanel::Close);
  t.Method("Show", &UIMainTaskPanel::Show);
}
