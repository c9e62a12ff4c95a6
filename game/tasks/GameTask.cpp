/*
 * Drives one task from its condition: Init sets it to Processing, and UpdateProgress then copies
 * the kind's current value into Data and completes the task once the condition holds. The setters
 * store before they publish, so listeners already see the new value. The kind is looked up once,
 * in the constructor, so it must be registered by then; a missing one throws at the first use of
 * Kind().
 */
#include "game/tasks/GameTask.h"

#include <stdexcept>
#include <string>

#include "game/shell/events/TaskEventProgressChange.h"
#include "game/shell/events/TaskEventStateChange.h"
#include "game/tasks/ConditionManager.h"
#include "game/tasks/TaskContext.h"

using TaskContext::Publish;

GameTask::GameTask(std::shared_ptr<const CsvConfigeData::ConfTask> row, ::EmGameTaskState state)
    : confTask(std::move(row)) {
  if (!confTask) throw std::invalid_argument("GameTask: no ConfTask row");
  Data = GameTaskData(confTask->ID, state);
  ConditionType = static_cast<EmConditionType>(Functions::Condition::ConditionBase::Row(confTask->ConditionID)->Type);
  conditionBase = Functions::Condition::ConditionManager::Instance().GetConditionBase(confTask->ConditionID);
  NextTaskID = confTask->PostTask;
}

Functions::Condition::ConditionBase& GameTask::Kind() const {
  if (!conditionBase)
    throw std::logic_error("task " + std::to_string(Data.TaskID) + ": condition type " +
                           std::to_string(static_cast<int>(ConditionType)) + " has no registered kind");
  return *conditionBase;
}

int GameTask::RequiredNumber() const {
  return Kind().GetRequiredNumber(confTask->ConditionID);
}

void GameTask::SetGameTaskProgress(int value) {
  Data.Progress = value;
  Publish(TaskEventProgressChange(Data.TaskID, Data.Progress));
}

void GameTask::SetEmGameTaskState(::EmGameTaskState value) {
  // Setting the same state again neither clears counters nor publishes a second time.
  if (value == Data.State) return;
  Data.State = value;
  if (TaskExecuteType() == EmTaskExecuteType::BehaviorCounting && value == ::EmGameTaskState::GetRewardOver)
    Kind().ClearLocalData(confTask->ConditionID);
  Publish(TaskEventStateChange(Data.TaskID, Data.State));
}

void GameTask::Init() {
  // The state comes first because UpdateProgress skips a task that is not Processing. A condition
  // that is already met completes the task within this call.
  SetEmGameTaskState(::EmGameTaskState::Processing);
  SetGameTaskProgress(Kind().GetCurrentNumber(confTask->ConditionID));
  UpdateProgress(ConditionType);
}

void GameTask::UpdateProgress(EmConditionType conditionType) {
  // A completed task stops here, so later counts leave its progress as it was.
  if (Data.State != ::EmGameTaskState::Processing || conditionType != ConditionType) return;
  SetGameTaskProgress(Kind().GetCurrentNumber(confTask->ConditionID));
  if (Functions::Condition::ConditionManager::Instance().CheckCondition(confTask->ConditionID))
    SetEmGameTaskState(::EmGameTaskState::Completed);
}
