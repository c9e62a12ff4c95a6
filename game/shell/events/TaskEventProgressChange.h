#pragma once
// A task's progress was set.

class TaskEventProgressChange {
 public:
  TaskEventProgressChange(int taskID, int progress) : TaskID(taskID), Progress(progress) {}

  int TaskID = 0;
  int Progress = 0;
};
