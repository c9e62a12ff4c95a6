#pragma once
// Handle to a tween (or a sequence). Copies share the tween; calls on a finished tween, or on a
// default handle, do nothing. Settings chain: To(...).Ease(tween::Ease::Linear).Loops(-1).

#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "engine/tasks/TimeBase.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TweenTarget.h"

namespace engine::tween {

namespace detail {
class TweenCore;
}

class Tween {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

  // Settings. Delay, Loops and Relative count only before the tween starts playing; inside a
  // sequence the timing is fixed once the tween was added.
  Tween& Ease(tween::Ease value);
  Tween& Loops(int count, LoopType type = LoopType::Restart);  // 0, 1: one play; -1: endless
  Tween& Delay(float seconds);
  Tween& TimeBase(engine::TimeBase value);
  Tween& Relative(bool relative = true);  // end = start + the given end value
  // Ends the tween quietly once `isAlive` reports false, or once the object is dead or pending
  // destroy (a tween whose callbacks touch a component links to it).
  Tween& LinkTo(std::function<bool()> isAlive);
  Tween& LinkTo(const Object& object);
  // The object the tween writes to (used by the target tweens).
  Tween& SetTarget(TweenTarget target);

  Tween& OnStart(std::function<void()> fn);
  Tween& OnUpdate(std::function<void()> fn);
  Tween& OnStepComplete(std::function<void()> fn);
  Tween& OnComplete(std::function<void()> fn);

  // Kill(false) stops without callbacks; Kill(true) writes the remaining end values and fires
  // OnComplete (a sequence also fires its remaining callbacks first).
  void Kill(bool complete = false);
  void Complete() { Kill(true); }
  // Completes a live tween at once, writing every remaining end value; its callbacks (and those
  // of what a sequence holds) run only `withCallbacks`. A finished or default handle is ignored.
  void SafeComplete(bool withCallbacks = false);
  bool IsActive() const;

  const std::shared_ptr<detail::TweenCore>& Core() const { return core_; }
  friend bool operator==(const Tween& a, const Tween& b) { return a.core_ == b.core_; }

 protected:
  // The tween when it can still be changed; null for a default handle or a finished tween.
  detail::TweenCore* Live() const;

  std::shared_ptr<detail::TweenCore> core_;
};

}  // namespace engine::tween
