#pragma once

// The life of a task. The base type is int, as the message TaskEventStateChange declares it.
enum class EmGameTaskState : int {
  NotActive = 0,
  Processing = 1,
  Completed = 2,
  // Reward claimed.
  GetRewardOver = 3,
};
