#pragma once
// Handle to a sequence: one timeline of tweens, gaps and callbacks. Items are added before the
// sequence's first update. Append places after the current end, Join beside the last appended
// (or inserted) item, Insert at a time; Interval adds a gap. Sequences loop by restart only; the
// tweens they hold follow the sequence's time base and links.

#include <functional>
#include <memory>

#include "engine/tween/Tween.h"

namespace engine::tween {

namespace detail {
class SequenceCore;
}

class Sequence : public Tween {
 public:
  Sequence() = default;
  explicit Sequence(std::shared_ptr<detail::SequenceCore> core);

  Sequence& Append(Tween tween);
  Sequence& Join(Tween tween);
  Sequence& Insert(float atSeconds, Tween tween);
  Sequence& Interval(float seconds);
  Sequence& Callback(std::function<void()> fn);
  Sequence& InsertCallback(float atSeconds, std::function<void()> fn);

  // The settings of Tween, returning the sequence so that items can follow.
  Sequence& Ease(tween::Ease value) { Tween::Ease(value); return *this; }
  Sequence& Loops(int count, LoopType type = LoopType::Restart) { Tween::Loops(count, type); return *this; }
  Sequence& Delay(float seconds) { Tween::Delay(seconds); return *this; }
  Sequence& TimeBase(engine::TimeBase value) { Tween::TimeBase(value); return *this; }
  Sequence& LinkTo(std::function<bool()> isAlive) { Tween::LinkTo(std::move(isAlive)); return *this; }
  Sequence& LinkTo(const Object& object) { Tween::LinkTo(object); return *this; }
  Sequence& OnStart(std::function<void()> fn) { Tween::OnStart(std::move(fn)); return *this; }
  Sequence& OnUpdate(std::function<void()> fn) { Tween::OnUpdate(std::move(fn)); return *this; }
  Sequence& OnStepComplete(std::function<void()> fn) { Tween::OnStepComplete(std::move(fn)); return *this; }
  Sequence& OnComplete(std::function<void()> fn) { Tween::OnComplete(std::move(fn)); return *this; }

 private:
  detail::SequenceCore* LiveSequence() const;
};

}  // namespace engine::tween
