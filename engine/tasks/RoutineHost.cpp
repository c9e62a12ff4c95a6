/*
 * Holds the routines and the named delayed calls of one owner and ends them when it is destroyed.
 * Start wraps a coroutine in a record, lists it and runs its first step before returning; an
 * ending routine removes itself through OnRoutineEnded. Delayed calls are shared with the
 * scheduler, so cancelling one marks the shared object as well as taking it off the list here.
 */
#include "engine/tasks/RoutineHost.h"

#include <algorithm>
#include <utility>

#include "engine/log/Debug.h"
#include "engine/tasks/RoutineRecord.h"

namespace engine {

RoutineHost::~RoutineHost() {
  StopAll();
  CancelAll();
}

RoutineHandle RoutineHost::Start(Routine routine) {
  if (!routine) return {};
  auto record = std::make_shared<detail::RoutineRecord>();
  record->frame = routine.Release();
  record->host = this;
  // The promise needs its record before the first step, as the first co_await builds its
  // continuation from it. The record is also listed beforehand, because a routine that ends within
  // that step is removed from the list by OnRoutineEnded.
  record->frame.promise().SetRecord(record);
  routines_.push_back(record);
  RoutineHandle handle(record);
  detail::RoutineRecord::Step(record);
  return handle;
}

void RoutineHost::Stop(RoutineHandle handle) {
  auto record = handle.record_.lock();
  // Finish clears the record's host, so handles to ended routines are ignored here, as are those
  // of another host.
  if (!record || record->host != this) return;
  record->Stop();
}

void RoutineHost::StopAll() {
  // Destroyed frames may start routines again; those are stopped in the next round.
  for (int round = 0; round < 64 && !routines_.empty(); ++round) {
    // The list is taken out first, so routines started or stopped by a frame's destructor do not
    // change the vector being walked.
    auto routines = std::move(routines_);
    routines_.clear();
    for (auto& record : routines) {
      // With no host set, Finish skips OnRoutineEnded. A routine that is running right now is only
      // marked, and Step's own reference keeps its record alive until it suspends.
      record->host = nullptr;
      record->Stop();
    }
  }
}

bool RoutineHost::IsRunning(const RoutineHandle& handle) const {
  auto record = handle.record_.lock();
  return record && record->host == this && record->IsLive();
}

std::size_t RoutineHost::RunningCount() const {
  return static_cast<std::size_t>(
      std::count_if(routines_.begin(), routines_.end(), [](const auto& r) { return r->IsLive(); }));
}

void RoutineHost::OnRoutineEnded(const detail::RoutineRecord* record) {
  auto it = std::find_if(routines_.begin(), routines_.end(), [record](const auto& r) { return r.get() == record; });
  if (it != routines_.end()) routines_.erase(it);
}

void RoutineHost::Schedule(std::string name, std::int64_t delayMicros, std::function<void()> fn) {
  TaskScheduler* scheduler = TaskScheduler::Current();
  if (!scheduler) {
    Debug::LogError("No task scheduler is running: the call '" + name + "' was not scheduled");
    return;
  }
  auto call = std::make_shared<detail::ScheduledCall>();
  call->name = std::move(name);
  // A negative delay counts as zero, so -5 is stored as 0.
  call->targetMicros = delayMicros < 0 ? 0 : delayMicros;
  call->fn = std::move(fn);
  call->host = this;
  calls_.push_back(call);
  scheduler->AddScheduledCall(std::move(call));
}

void RoutineHost::Cancel(std::string_view name) {
  // Calls may share a name, and all that match are removed. They are collected first and dropped
  // after the erase, since destroying their functions may call back into this host while calls_
  // would still be changing.
  std::vector<std::shared_ptr<detail::ScheduledCall>> removed;
  std::erase_if(calls_, [&](auto& call) {
    if (call->name != name) return false;
    removed.push_back(call);
    return true;
  });
  DropCalls(removed);
}

bool RoutineHost::IsScheduled(std::string_view name) const {
  return std::any_of(calls_.begin(), calls_.end(),
                     [name](const auto& call) { return call->name == name && !call->cancelled && !call->fired; });
}

void RoutineHost::CancelAll() {
  auto calls = std::move(calls_);
  calls_.clear();
  DropCalls(calls);
}

void RoutineHost::DropCalls(std::vector<std::shared_ptr<detail::ScheduledCall>>& calls) {
  // The whole batch is marked and detached before the first function is destroyed, so a destructor
  // that runs below finds no call of the batch still active.
  for (auto& call : calls) {
    call->cancelled = true;
    call->host = nullptr;
  }
  // The callables' destructors run once this host is consistent again.
  for (auto& call : calls) std::function<void()> dropped = std::exchange(call->fn, nullptr);
}

void RoutineHost::OnCallFired(const detail::ScheduledCall& call) {
  // Matched by address, since another pending call may have the same name.
  std::erase_if(calls_, [&call](const auto& c) { return c.get() == &call; });
}

}  // namespace engine
