#pragma once
// Owns and updates every tween that runs on its own schedule. One per engine, installed as
// current (the engine installs its own; without one a process-wide manager is used that nothing
// updates). The frame loop calls Update once per frame, in the tween phase.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/log/CurrentOf.h"

namespace engine::tween {

namespace detail {
class TweenCore;
}

class TweenManager : public CurrentOf<TweenManager> {
 public:
  TweenManager() = default;
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;
  // Every tween still running ends without callbacks; handles to them turn inactive.
  ~TweenManager();

  // Advances every scheduled tween once, in start order, by the delta of its time base. Tweens
  // created meanwhile wait for the next call. An exception escaping a tween is logged.
  void Update(std::int64_t scaledDeltaMicros, std::int64_t unscaledDeltaMicros);

  // Schedules a new tween (called by the factories).
  void Add(std::shared_ptr<detail::TweenCore> tween);
  // Schedules a new tween on the current manager. With none (no engine runs) the tween is
  // refused: it ends at once without callbacks, and the first refusal since the last lifecycle
  // reset logs an error.
  static void Start(const std::shared_ptr<detail::TweenCore>& tween);

  // Kills every running tween whose target has this identity, and every sequence holding one.
  // Returns how many were killed.
  int KillByTarget(std::int64_t targetId, bool complete);
  // Kills every running tween; returns how many.
  int KillAll(bool complete);

  // Scheduled tweens (sequences count once) not finished yet.
  std::size_t ActiveCount() const;

 private:
  int KillMatching(bool complete, std::int64_t targetId, bool all);
  void Compact();

  std::vector<std::shared_ptr<detail::TweenCore>> tweens_;
  bool updating_ = false;
};

}  // namespace engine::tween
