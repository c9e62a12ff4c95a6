#pragma once

#include <coroutine>
#include <memory>

#include "engine/tasks/Routine.h"

namespace engine {

class RoutineHost;

namespace detail {

// A started routine: its frame, owned by its host's list.
struct RoutineRecord {
  std::coroutine_handle<RoutinePromise> frame;
  RoutineHost* host = nullptr;
  bool running = false;
  bool stopped = false;

  bool IsLive() const { return !stopped && frame && !frame.done(); }

  // Runs one step; afterwards a finished or stopped routine's frame is destroyed.
  static void Step(const std::shared_ptr<RoutineRecord>& record);
  // Ends the routine now, or right after its current step when it is running.
  void Stop();

 private:
  void Finish();
};

}  // namespace detail
}  // namespace engine
