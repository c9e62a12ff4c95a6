#pragma once

// ConfTask.Type.
enum class EmTaskExecuteType : int {
  // Claiming the reward clears the condition kind's counters.
  BehaviorCounting = 1,
  // The only type taken as a branch-upgrade task.
  Static = 2,
};
