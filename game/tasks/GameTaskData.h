#pragma once

#include "game/tasks/EmGameTaskState.h"

// Id, state and progress of one live task.
class GameTaskData {
 public:
  GameTaskData() = default;
  GameTaskData(int taskID, EmGameTaskState taskStates) : TaskID(taskID), State(taskStates) {}

  int TaskID = 0;
  EmGameTaskState State = EmGameTaskState::NotActive;
  int Progress = 0;
};
