/*
 * Forwards the building calls of a sequence handle to its SequenceCore, converting seconds to
 * microseconds on the way. Each call fetches the core through Live() and does nothing when that
 * gives null, yet still returns the handle, so a chain of calls can go on.
 */
#include "engine/tween/Sequence.h"

#include <utility>

#include "engine/tasks/DurationToMicros.h"
#include "engine/tween/SequenceCore.h"

namespace engine::tween {

Sequence::Sequence(std::shared_ptr<detail::SequenceCore> core) : Tween(std::move(core)) {}

// The constructors put nothing but a SequenceCore into the handle, which is what makes this
// downcast valid.
detail::SequenceCore* Sequence::LiveSequence() const { return static_cast<detail::SequenceCore*>(Live()); }

Sequence& Sequence::Append(Tween tween) {
  if (auto* core = LiveSequence()) core->Append(tween.Core());
  return *this;
}

Sequence& Sequence::Join(Tween tween) {
  if (auto* core = LiveSequence()) core->Join(tween.Core());
  return *this;
}

Sequence& Sequence::Insert(float atSeconds, Tween tween) {
  if (auto* core = LiveSequence()) core->Insert(DurationToMicros(atSeconds), tween.Core());
  return *this;
}

Sequence& Sequence::Interval(float seconds) {
  if (auto* core = LiveSequence()) core->Interval(DurationToMicros(seconds));
  return *this;
}

Sequence& Sequence::Callback(std::function<void()> fn) {
  if (auto* core = LiveSequence()) core->AppendCallback(std::move(fn));
  return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> fn) {
  if (auto* core = LiveSequence()) core->AddCallback(DurationToMicros(atSeconds), std::move(fn));
  return *this;
}

}  // namespace engine::tween
