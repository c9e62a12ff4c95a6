/*
 * Moves behaviours from a start queue into three sorted lists, one per frame hook, and walks those
 * lists each frame. QueueStart fills pending_, RunStartPass starts the queue in batches and merges
 * each batch into the lists, and Dispatch calls the hooks. The lists hold raw pointers, so Purge
 * must drop dead behaviours before their memory is freed.
 */
#include "engine/scene/BehaviourRunner.h"

#include <algorithm>
#include <exception>
#include <iterator>

#include "engine/core/GuardedCall.h"
#include "engine/log/Debug.h"
#include "engine/scene/Behaviour.h"

namespace engine {

namespace {
// Order first, then id: order -5 with id 9 runs before order 0 with id 3, which runs before order
// 0 with id 4.
bool RunsBefore(const Behaviour* a, int orderA, const Behaviour* b, int orderB) {
  if (orderA != orderB) return orderA < orderB;
  return a->Id() < b->Id();
}
}  // namespace

void BehaviourRunner::QueueStart(Behaviour& behaviour) {
  if (behaviour.started_ || behaviour.startQueued_) return;
  behaviour.startQueued_ = true;
  // Fixed from here on, because the sorted lists rely on an order that does not change once the
  // behaviour has started.
  behaviour.order_ = behaviour.ExecutionOrder();
  pending_.push_back(&behaviour);
}

void BehaviourRunner::RunStartPass() {
  // Starts may queue more starts; those run in this pass too, after the current batch.
  for (int round = 0; round < 1024 && !pending_.empty(); ++round) {
    // Taken out of pending_ first, since a Start may call QueueStart and grow pending_ during the
    // loop.
    std::vector<Behaviour*> batch = std::move(pending_);
    pending_.clear();
    std::stable_sort(batch.begin(), batch.end(),
                     [](const Behaviour* a, const Behaviour* b) { return RunsBefore(a, a->order_, b, b->order_); });
    std::vector<Behaviour*> started;
    started.reserve(batch.size());
    for (Behaviour* b : batch) {
      // Cleared before the checks, so that a behaviour skipped here can be queued again.
      b->startQueued_ = false;
      if (!b->IsAlive() || b->started_) continue;
      if (!b->IsActiveAndEnabled() || b->DestroyPendingFlag()) continue;  // queued again when enabled again
      // Set before Start, so that disabling and enabling inside Start does not queue it a second
      // time.
      b->started_ = true;
      started.push_back(b);
      GuardedCall([b] { b->Start(); });
    }
    if (started.empty()) continue;
    MergeInto(fixed_, started, kHookFixedUpdate);
    MergeInto(update_, started, kHookUpdate);
    MergeInto(late_, started, kHookLateUpdate);
  }
  // After 1024 rounds the rest stays in pending_ for the next pass.
  if (!pending_.empty()) Debug::LogError("Start pass stopped: starts keep queueing new behaviours");
}

void BehaviourRunner::MergeInto(std::vector<Behaviour*>& list, const std::vector<Behaviour*>& started,
                                std::uint8_t hook) {
  const auto middle = static_cast<std::ptrdiff_t>(list.size());
  for (Behaviour* b : started)
    if (b->hooks_ & hook) list.push_back(b);
  if (static_cast<std::ptrdiff_t>(list.size()) == middle) return;
  // Both halves are already sorted, as inplace_merge requires: `started` keeps the batch's order.
  // With orders, [0, 10] plus [5] is [0, 10, 5] and becomes [0, 5, 10].
  std::inplace_merge(list.begin(), list.begin() + middle, list.end(),
                     [](const Behaviour* a, const Behaviour* b) { return RunsBefore(a, a->order_, b, b->order_); });
}

template <void (Behaviour::*Hook)()>
void BehaviourRunner::Dispatch(const std::vector<Behaviour*>& list) {
  // The list does not change while it runs: newcomers join at the next start pass and dead
  // entries stay until Purge, after the frame's hooks.
  Behaviour* const* items = list.data();
  const std::size_t n = list.size();
  for (std::size_t i = 0; i < n; ++i) {
    Behaviour* b = items[i];
    // One comparison tests both bits: enabled must be set and destroy-pending clear. It is read
    // just before each call, so a hook that disables a later behaviour takes effect in the same
    // walk.
    if ((b->Flags() & (Object::kActiveAndEnabledFlag | Object::kDestroyPendingFlag)) != Object::kActiveAndEnabledFlag)
      continue;
    // Caught per behaviour, so one throwing hook does not keep the rest from running.
    try {
      (b->*Hook)();
    } catch (...) {
      Debug::LogException(std::current_exception());
    }
  }
}

void BehaviourRunner::RunFixedUpdate() {
  Dispatch<&Behaviour::FixedUpdate>(fixed_);
}
void BehaviourRunner::RunUpdate() {
  Dispatch<&Behaviour::Update>(update_);
}
void BehaviourRunner::RunLateUpdate() {
  Dispatch<&Behaviour::LateUpdate>(late_);
}

void BehaviourRunner::Purge() {
  const auto dead = [](const Behaviour* b) { return !b->IsAlive(); };
  // erase_if keeps the order of the remaining entries, which later merges depend on.
  std::erase_if(fixed_, dead);
  std::erase_if(update_, dead);
  std::erase_if(late_, dead);
  std::erase_if(pending_, dead);
}

void BehaviourRunner::Clear() {
  fixed_.clear();
  update_.clear();
  late_.clear();
  pending_.clear();
}

}  // namespace engine
