#pragma once
// One live task: its row, state and progress. Progress and completion come from its condition;
// every state change and every progress update is published on the event bus.

#include <memory>

#include "game/config/ConfTask.h"
#include "game/tasks/ConditionBase.h"
#include "game/tasks/EmConditionType.h"
#include "game/tasks/EmGameTaskState.h"
#include "game/tasks/EmTaskExecuteType.h"
#include "game/tasks/GameTaskData.h"

class GameTask {
 public:
  // The condition's row must exist (MissingConfRowError); publishes nothing.
  GameTask(std::shared_ptr<const CsvConfigeData::ConfTask> confTask, ::EmGameTaskState state);

  std::shared_ptr<const CsvConfigeData::ConfTask> confTask;
  int NextTaskID = 0;
  GameTaskData Data;
  EmConditionType ConditionType{};
  // The kind registered for ConditionType; null when none is.
  std::shared_ptr<Functions::Condition::ConditionBase> conditionBase;

  int GameTaskID() const { return Data.TaskID; }
  EmTaskExecuteType TaskExecuteType() const { return static_cast<EmTaskExecuteType>(confTask->Type); }
  int GameTaskType() const { return confTask->Branch; }
  int RequiredNumber() const;

  int GameTaskProgress() const { return Data.Progress; }
  // Publishes TaskEventProgressChange, also for an unchanged value.
  void SetGameTaskProgress(int value);
  ::EmGameTaskState EmGameTaskState() const { return Data.State; }
  // A change only: stores, clears a counting task's counters when its reward is claimed, and
  // publishes TaskEventStateChange.
  void SetEmGameTaskState(::EmGameTaskState value);

  // Processing, with the condition's current value, then one update.
  void Init();
  // While processing and for the task's own condition kind: the current value, then Completed
  // when the condition is met.
  void UpdateProgress(EmConditionType conditionType);

 private:
  Functions::Condition::ConditionBase& Kind() const;
};
