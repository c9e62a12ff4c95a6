/*
 * Gives objects their ids and control blocks and carries out their destruction. Destroy offers the
 * object to the installed dispatch and falls back to DestroyImmediate, which offers it once more
 * before calling RunDestroy itself. The default RunDestroy ends in ClearControlBlock, after which
 * IsAlive() is false and the lifetime token is cancelled. The counters and the dispatch are plain
 * globals without locking.
 */
#include "engine/core/Object.h"

#include <limits>
#include <stdexcept>

#include "engine/log/Debug.h"
#include "engine/tasks/DurationToMicros.h"

namespace engine {

namespace {
InstanceId g_lastId = 0;
std::int64_t g_liveCount = 0;
DestroyDispatch g_dispatch;

InstanceId NextId() {
  // Tested before the increment, because signed overflow is undefined.
  if (g_lastId == std::numeric_limits<InstanceId>::max()) throw std::overflow_error("Instance ids are exhausted");
  return ++g_lastId;
}
}  // namespace

Object::Object() : control_(new detail::ControlBlock), id_(NextId()) {
  control_->object = this;
  control_->id = id_;
  ++g_liveCount;
}

Object::~Object() {
  --g_liveCount;
  // An object deleted without a destroy pass still has to clear its block, or remaining handles
  // would point at freed memory. Release then drops only the object's own count.
  if (control_->object) ClearControlBlock();
  control_->Release();
}

void Object::ResetIdsIfIdle() {
  // Restarting while an object lives could give its id to a second one.
  if (g_liveCount == 0) g_lastId = 0;
}

std::int64_t Object::LiveCount() {
  return g_liveCount;
}

CancellationToken Object::LifetimeToken() const {
  // A source created after the block was cleared would never be cancelled, so a dead object hands
  // out a token that already is.
  if (!IsAlive()) return CancellationToken::Canceled();
  if (!lifetime_) lifetime_ = std::make_unique<CancellationTokenSource>();
  return lifetime_->Token();
}

void Object::ClearControlBlock() {
  if (!control_->object) return;
  // Cleared before Cancel(), so whatever the cancellation sets off already finds IsAlive() false.
  control_->object = nullptr;
  SetDestroyPendingFlag(false);
  if (lifetime_) lifetime_->Cancel();
}

bool Object::MarkDestroyPending() {
  SetDestroyPendingFlag(true);
  return true;
}

void Object::RunDestroy() {
  ClearControlBlock();
}

void SetDestroyDispatch(const DestroyDispatch& dispatch) {
  g_dispatch = dispatch;
}

void Destroy(Object& object) {
  // A second request for a pending or destroyed object does nothing.
  if (!object.IsAlive() || object.DestroyPendingFlag()) return;
  if (g_dispatch.queue && g_dispatch.queue(object)) return;
  DestroyImmediate(object);
}

void Destroy(Object& object, float scaledDelay) {
  const std::int64_t delay = DurationToMicros(scaledDelay);
  if (delay == 0) {
    Destroy(object);
    return;
  }
  if (!object.IsAlive() || object.DestroyPendingFlag()) return;
  if (g_dispatch.queueDelayed && g_dispatch.queueDelayed(object, delay)) return;
  Debug::LogError("Destroy with a delay needs a running engine: '" + object.Name() + "' is destroyed now");
  DestroyImmediate(object);
}

void DestroyImmediate(Object& object) {
  if (!object.IsAlive()) return;
  if (g_dispatch.destroyNow && g_dispatch.destroyNow(object)) return;
  object.RunDestroy();
}

}  // namespace engine
