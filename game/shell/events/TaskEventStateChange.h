#pragma once
// A task's state was set.

enum class EmGameTaskState;

class TaskEventStateChange {
 public:
  TaskEventStateChange(int taskID, EmGameTaskState state) : TaskID(taskID), State(state) {}

  int TaskID = 0;
  EmGameTaskState State{};
};
