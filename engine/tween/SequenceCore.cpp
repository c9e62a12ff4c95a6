/*
 * Builds a sequence's timeline and plays it. The building calls pass CanAdd, Adopt a tween if
 * there is one, Place the item by start time and Extend the duration. During play, Evaluate maps
 * elapsed time to a timeline position and drives the items reached, WriteFinal settles the items
 * still undone, and OnLoopRestart rewinds them for another loop. A callback may stop the sequence
 * midway, so both playing loops give up once FireFn returns false or Stopped() is true.
 */
#include "engine/tween/SequenceCore.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/log/Debug.h"
#include "engine/tasks/DurationToMicros.h"

namespace engine::tween::detail {

// A sequence's own timeline is not eased unless asked, so the times of its items hold.
SequenceCore::SequenceCore() : TweenCore(0) {
  ease = tween::Ease::Linear;
  AlwaysCheckLiveness();  // the tweens it holds may have targets
}

bool SequenceCore::CanAdd(const char* operation) const {
  // A finished sequence refuses silently; only one that is already playing logs the error.
  if (IsPristine() && !IsFinished()) return true;
  if (!IsFinished()) Debug::LogErrorFormat("Tween sequence: {0} after the sequence started playing is ignored", operation);
  return false;
}

bool SequenceCore::Adopt(const std::shared_ptr<TweenCore>& tween) {
  if (!tween || tween->Stopped()) return false;  // an unset or finished handle adds nothing
  if (tween->parent != nullptr) {
    Debug::LogError("Tween sequence: the tween already belongs to a sequence");
    return false;
  }
  // Walks up from this sequence through its parents. If A holds B, then B.Append(A) meets A here
  // and is refused, which keeps the ownership a tree without shared_ptr cycles.
  for (const TweenCore* t = this; t != nullptr; t = t->parent) {
    if (t == tween.get()) {
      Debug::LogError("Tween sequence: a sequence cannot hold itself");
      return false;
    }
  }
  if (!tween->IsPristine()) {
    Debug::LogError("Tween sequence: a tween that already started on its own cannot be added");
    return false;
  }
  if (tween->loops < 0) Debug::LogWarning("Tween sequence: an endless tween inside a sequence plays once");
  // The parent link marks the tween as taken, so a later Adopt by another sequence is refused
  // above.
  tween->parent = this;
  tween->scheduled = false;
  return true;
}

void SequenceCore::Place(Item item) {
  // upper_bound lands behind items with an equal start, which keeps ties in the order they were
  // added.
  auto at = std::upper_bound(items_.begin(), items_.end(), item.start,
                             [](std::int64_t start, const Item& other) { return start < other.start; });
  items_.insert(at, std::move(item));
}

void SequenceCore::Extend(std::int64_t end) { durationMicros = std::max(durationMicros, end); }

bool SequenceCore::Append(const std::shared_ptr<TweenCore>& tween) {
  if (!CanAdd("Append") || !Adopt(tween)) return false;
  // Read before Extend moves the end. With slots of 1 s and 2 s appended, the second starts at 1 s
  // and the timeline ends at 3 s.
  const std::int64_t start = durationMicros;
  Place({start, tween, {}, false});
  lastStart_ = start;
  Extend(SaturatingAddMicros(start, tween->SlotLength()));
  return true;
}

bool SequenceCore::Join(const std::shared_ptr<TweenCore>& tween) {
  if (!CanAdd("Join") || !Adopt(tween)) return false;
  // lastStart_ stays put, so several Joins in a row share one start. A 3 s slot joined to an item
  // at 1 s stretches the end to at least 4 s.
  Place({lastStart_, tween, {}, false});
  Extend(SaturatingAddMicros(lastStart_, tween->SlotLength()));
  return true;
}

bool SequenceCore::Insert(std::int64_t atMicros, const std::shared_ptr<TweenCore>& tween) {
  if (!CanAdd("Insert") || !Adopt(tween)) return false;
  atMicros = std::max<std::int64_t>(atMicros, 0);
  Place({atMicros, tween, {}, false});
  lastStart_ = atMicros;
  Extend(SaturatingAddMicros(atMicros, tween->SlotLength()));
  return true;
}

bool SequenceCore::Interval(std::int64_t gapMicros) {
  if (!CanAdd("Interval")) return false;
  // A Join right after an Interval therefore starts where the gap begins, not where it ends.
  lastStart_ = durationMicros;
  durationMicros = SaturatingAddMicros(durationMicros, std::max<std::int64_t>(gapMicros, 0));
  return true;
}

bool SequenceCore::AddCallback(std::int64_t atMicros, std::function<void()> fn) {
  if (!CanAdd("Callback")) return false;
  atMicros = std::max<std::int64_t>(atMicros, 0);
  // Callbacks leave lastStart_ alone: a Join after one still lines up with the previous tween or
  // gap.
  Place({atMicros, nullptr, std::move(fn), false});
  Extend(atMicros);
  return true;
}

bool SequenceCore::CheckAlive() const {
  if (!TweenCore::CheckAlive()) return false;
  for (const Item& item : items_) {
    // One unfinished tween that is no longer alive makes the whole sequence not alive; finished
    // tweens don't count, so their targets may go away.
    if (item.tween && !item.tween->IsFinished() && !item.tween->Alive()) return false;
  }
  return true;
}

bool SequenceCore::HasTarget(std::int64_t id) const {
  if (TweenCore::HasTarget(id)) return true;
  for (const Item& item : items_) {
    if (item.tween && item.tween->HasTarget(id)) return true;
  }
  return false;
}

void SequenceCore::ReleaseCallbacks() {
  TweenCore::ReleaseCallbacks();
  for (Item& item : items_) {
    item.callback = nullptr;
    if (item.tween) item.tween->ReleaseCallbacks();
  }
}

std::int64_t SequenceCore::TimelineAt(std::int64_t elapsed, bool ended) const {
  if (ended) return durationMicros;
  // Linear time skips the float round trip below and stays exact to the microsecond.
  if (ease == tween::Ease::Linear || durationMicros <= 0) return elapsed;
  const double t = static_cast<double>(elapsed) / static_cast<double>(durationMicros);
  const double eased = static_cast<double>(EaseValue(ease, static_cast<float>(t)));
  // The Back curves leave [0, 1]; the clamp holds the timeline at its start or end meanwhile.
  const double at = std::clamp(eased, 0.0, 1.0) * static_cast<double>(durationMicros);
  return std::clamp<std::int64_t>(std::llround(at), 0, durationMicros);
}

void SequenceCore::Evaluate(std::int64_t elapsed, bool ended) {
  const std::int64_t now = TimelineAt(elapsed, ended);
  for (std::size_t i = 0; i < items_.size(); ++i) {
    Item& item = items_[i];
    // Items are sorted by start, so the first one ahead of the timeline ends the pass.
    if (item.start > now) break;
    if (item.done) continue;
    if (!item.tween) {
      // Marked before the call, so a pass started from inside the callback would find the item
      // already done.
      item.done = true;
      if (!FireFn(item.callback)) return;
      continue;
    }
    TweenCore& tween = *item.tween;
    if (tween.IsFinished()) {
      item.done = true;
      continue;
    }
    if (!tween.Alive()) {  // a target died during this update: the whole sequence ends quietly
      Finish();
      return;
    }
    tween.DriveTo(now - item.start);
    if (Stopped()) return;
    if (tween.IsFinished()) item.done = true;
  }
}

// Settles what is left in start order, including items the timeline has not reached: callbacks
// still fire, and tweens are completed quietly or through Kill(true), depending on Quiet().
void SequenceCore::WriteFinal() {
  for (std::size_t i = 0; i < items_.size(); ++i) {
    Item& item = items_[i];
    if (item.done) continue;
    item.done = true;
    if (!item.tween) {
      if (!FireFn(item.callback)) return;
      continue;
    }
    if (Quiet()) {
      item.tween->CompleteQuietly();
    } else {
      item.tween->Kill(true);
    }
    if (Stopped()) return;
  }
}

// Clearing done lets callbacks fire again in the next loop.
void SequenceCore::OnLoopRestart() {
  for (Item& item : items_) {
    item.done = false;
    if (item.tween) item.tween->Rewind();
  }
}

}  // namespace engine::tween::detail
