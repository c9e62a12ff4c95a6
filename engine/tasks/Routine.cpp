/*
 * Drives a started routine step by step through its shared record. A finished wait reaches
 * StepRoutine by a weak reference, and Step resumes the frame until it suspends or ends.
 * Completion and stopping both lead to Finish, which tells the host and destroys the frame.
 */
#include "engine/tasks/Routine.h"

#include <exception>
#include <utility>

#include "engine/log/Debug.h"
#include "engine/tasks/OperationCanceled.h"
#include "engine/tasks/RoutineHandle.h"
#include "engine/tasks/RoutineHost.h"
#include "engine/tasks/RoutineRecord.h"

namespace engine {
namespace detail {

void RoutinePromise::unhandled_exception() noexcept {
  try {
    throw;
  } catch (const OperationCanceled&) {
  } catch (...) {
    Debug::LogException(std::current_exception());
  }
}

Continuation RoutinePromise::MakeContinuation(std::coroutine_handle<>) {
  return Continuation::RoutineStep(record_);
}

void StepRoutine(const std::weak_ptr<RoutineRecord>& routine) {
  if (auto record = routine.lock()) RoutineRecord::Step(record);
}

bool RoutineWantsStep(const std::weak_ptr<RoutineRecord>& routine) {
  auto record = routine.lock();
  return record && record->IsLive();
}

void RoutineRecord::Step(const std::shared_ptr<RoutineRecord>& record) {
  std::shared_ptr<RoutineRecord> keep = record;  // the step may drop its host's reference
  // A step can lead back here for the same routine, and resuming a coroutine that is not suspended
  // is undefined behaviour, so the nested call does nothing.
  if (!keep->IsLive() || keep->running) return;
  keep->running = true;
  keep->frame.resume();
  keep->running = false;
  if (keep->stopped || keep->frame.done()) keep->Finish();
}

void RoutineRecord::Stop() {
  // A frame must not be destroyed while it executes, so a routine stopped from within its own step
  // is only marked here.
  if (running) {
    stopped = true;  // Step finishes it when the step suspends
    return;
  }
  Finish();
}

// Host and frame are both swapped out before use, so a nested call neither notifies the host twice
// nor destroys the frame twice.
void RoutineRecord::Finish() {
  stopped = true;
  if (RoutineHost* owner = std::exchange(host, nullptr)) owner->OnRoutineEnded(this);
  // The frame's destructors run last: they may touch the host again.
  if (frame) std::exchange(frame, {}).destroy();
}

}  // namespace detail

bool RoutineHandle::IsRunning() const {
  auto record = record_.lock();
  return record && record->IsLive();
}

}  // namespace engine
