#pragma once

#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "game/tasks/CallBackInvokeType.h"

// A callback taking the task id.
using TaskEventCallBack = engine::Delegate<void(int)>;

// One entry of the task manager's callback registry: callbacks kept after a call, and one-shot
// callbacks dropped after it.
class TaskStateChangeCallBack {
 public:
  explicit TaskStateChangeCallBack(CallBackInvokeType type) : gameTaskStateType(type) {}

  CallBackInvokeType gameTaskStateType;
  engine::Event<int> notDelAfterUseCallback;
  engine::Event<int> delAfterUseCallback;
};
