#pragma once

// The keys of the task manager's callback registry.
enum class CallBackInvokeType : int {
  OnGetRewardDoneCallBack = 0,
  OnTaskCompleteCallBack = 1,
};
