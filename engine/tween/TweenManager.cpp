/*
 * Holds the scheduled tweens in one list and advances each by the scaled or unscaled delta of the
 * frame. Entries are not removed while the list is walked: those finished or no longer scheduled
 * are skipped, and Compact() sweeps them out afterwards. Callbacks may add tweens during the pass,
 * since these are appended beyond the count taken at its start.
 */
#include "engine/tween/TweenManager.h"

#include <exception>
#include <utility>

#include "engine/core/NoEngine.h"
#include "engine/log/Debug.h"
#include "engine/tween/TweenCore.h"

namespace engine::tween {

namespace {
// Counted in list entries: with 100 tweens, entry 0 fetches entry 16, and the last 16 fetch
// nothing.
constexpr std::size_t kPrefetchAhead = 16;
}  // namespace

TweenManager::~TweenManager() {
  // Cleared first, so tweens started by the destructors of stored functions below are not added to
  // this dying manager.
  if (Current() == this) SetCurrent(nullptr);
  std::vector<std::shared_ptr<detail::TweenCore>> tweens = std::move(tweens_);
  tweens_.clear();
  for (auto& tween : tweens) {
    tween->Kill(false);
    tween->ReleaseCallbacks();
  }
}

void TweenManager::Start(const std::shared_ptr<detail::TweenCore>& tween) {
  if (!tween) return;
  if (TweenManager* manager = Current()) {
    manager->Add(tween);
    return;
  }
  RefuseWithoutEngine("tween", "Tween", "the tween is not started");
  // Killing it makes the caller's handle inactive, instead of leaving one that looks alive but is
  // never updated.
  tween->Kill(false);
}

void TweenManager::Add(std::shared_ptr<detail::TweenCore> tween) {
  if (!tween) return;
  tween->scheduled = true;
  tweens_.push_back(std::move(tween));
}

void TweenManager::Update(std::int64_t scaledDeltaMicros, std::int64_t unscaledDeltaMicros) {
  // A nested pass could compact the list while the outer loop still relies on its indices.
  if (updating_) {
    Debug::LogError("Tween update called from inside a tween update is ignored");
    return;
  }
  updating_ = true;
  const std::size_t count = tweens_.size();  // tweens created during the pass wait a frame
  bool compact = false;
  for (std::size_t i = 0; i < count; ++i) {
    if (i + kPrefetchAhead < count) {  // the tweens live apart on the heap: fetch ahead
      const char* ahead = reinterpret_cast<const char*>(tweens_[i + kPrefetchAhead].get());
      __builtin_prefetch(ahead);
      __builtin_prefetch(ahead + 64);
    }
    // Points at the tween, not at the list element, because a callback that adds tweens may
    // reallocate the vector.
    detail::TweenCore* tween = tweens_[i].get();  // stays owned by the list while it runs
    if (!tween->scheduled || tween->IsFinished()) {
      compact = true;
      continue;
    }
    // One throwing tween is logged and the rest still run; unless it finished, it is tried again
    // next frame.
    try {
      tween->Advance(tween->timeBase == engine::TimeBase::Unscaled ? unscaledDeltaMicros : scaledDeltaMicros);
    } catch (const std::exception& e) {
      Debug::LogException(e);
    } catch (...) {
      Debug::LogException(std::current_exception());
    }
    if (tween->IsFinished()) compact = true;
  }
  if (compact) Compact();
  updating_ = false;
}

void TweenManager::Compact() {
  std::vector<std::shared_ptr<detail::TweenCore>> dropped;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < tweens_.size(); ++i) {
    auto& tween = tweens_[i];
    if (tween->scheduled && !tween->IsFinished()) {
      // Survivors slide down in order: from A, a finished B and C, C moves to index 1 and the list
      // shrinks to 2.
      if (kept != i) tweens_[kept] = std::move(tween);
      ++kept;
    } else {
      dropped.push_back(std::move(tween));
    }
  }
  tweens_.resize(kept);
  // Stored functions are dropped after the list is consistent: their destructors may use tweens.
  for (auto& tween : dropped) {
    if (tween->scheduled) tween->ReleaseCallbacks();  // a tween moved into a sequence lives on there
  }
}

int TweenManager::KillMatching(bool complete, std::int64_t targetId, bool all) {
  // Shared copies are gathered first, because Kill(true) can run callbacks that add tweens and so
  // would upset a walk over the list itself. They also keep each match alive until its turn.
  std::vector<std::shared_ptr<detail::TweenCore>> matches;
  for (const auto& tween : tweens_) {
    if (!tween->scheduled || tween->IsFinished()) continue;
    if (all || tween->HasTarget(targetId)) matches.push_back(tween);
  }
  int killed = 0;
  for (auto& tween : matches) {
    if (tween->IsFinished()) continue;  // ended by an earlier kill's callbacks
    tween->Kill(complete);
    ++killed;
  }
  return killed;
}

int TweenManager::KillByTarget(std::int64_t targetId, bool complete) {
  // 0 stands for no target, so it must not select the tweens without one.
  if (targetId == 0) return 0;
  return KillMatching(complete, targetId, false);
}

int TweenManager::KillAll(bool complete) { return KillMatching(complete, 0, true); }

std::size_t TweenManager::ActiveCount() const {
  std::size_t n = 0;
  for (const auto& tween : tweens_) {
    // Entries waiting to be swept out are still in the list, so its size alone would count too
    // many.
    if (tween->scheduled && !tween->IsFinished()) ++n;
  }
  return n;
}

}  // namespace engine::tween
