#pragma once
// A claimed task was followed by a new one.

class TaskEventNewTask {
 public:
  explicit TaskEventNewTask(int taskID) : TaskID(taskID) {}

  int TaskID = 0;
};
