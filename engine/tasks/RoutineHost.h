#pragma once
// The routines and scheduled calls of one behaviour.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/tasks/Routine.h"
#include "engine/tasks/RoutineHandle.h"
#include "engine/tasks/TaskScheduler.h"

namespace engine {

namespace detail {
struct RoutineRecord;
}

class RoutineHost {
 public:
  RoutineHost() = default;
  RoutineHost(const RoutineHost&) = delete;
  RoutineHost& operator=(const RoutineHost&) = delete;
  // Stops every routine and cancels every scheduled call.
  ~RoutineHost();

  // Runs the routine's first step now; an empty routine gives an empty handle.
  RoutineHandle Start(Routine routine);
  // A stopped routine is never resumed; stopping one from inside itself takes effect when its
  // current step suspends. A handle of another host or a finished routine is ignored.
  void Stop(RoutineHandle handle);
  void StopAll();
  bool IsRunning(const RoutineHandle& handle) const;
  std::size_t RunningCount() const;

  // Calls `fn` in the routine step once `delayMicros` of scaled time has passed, counted from the
  // next frame on. Calls of one name may be pending several times.
  void Schedule(std::string name, std::int64_t delayMicros, std::function<void()> fn);
  // Cancels every pending call of that name.
  void Cancel(std::string_view name);
  bool IsScheduled(std::string_view name) const;
  void CancelAll();

 private:
  friend struct detail::RoutineRecord;
  friend class TaskScheduler;
  void OnRoutineEnded(const detail::RoutineRecord* record);
  void OnCallFired(const detail::ScheduledCall& call);
  static void DropCalls(std::vector<std::shared_ptr<detail::ScheduledCall>>& calls);

  std::vector<std::shared_ptr<detail::RoutineRecord>> routines_;
  std::vector<std::shared_ptr<detail::ScheduledCall>> calls_;
};

}  // namespace engine
