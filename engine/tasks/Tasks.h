#pragma once
// Tasks, waits, routines and cancellation.

#include "engine/tasks/Awaitable.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/CompletionSource.h"
#include "engine/tasks/LifetimeScope.h"
#include "engine/tasks/OperationCanceled.h"
#include "engine/tasks/Routine.h"
#include "engine/tasks/RoutineHandle.h"
#include "engine/tasks/RoutineHost.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tasks/TimeoutResult.h"
#include "engine/tasks/Timing.h"
#include "engine/tasks/WhenAll.h"
#include "engine/tasks/WithCancellation.h"
#include "engine/tasks/WithTimeout.h"
