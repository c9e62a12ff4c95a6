/*
 * Keeps references to the animators, drops the dead ones on each advance and moves the rest on
 * through GuardedCall.
 */
#include "engine/animation/AnimatorDriver.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/GuardedCall.h"

namespace engine {

void AnimatorDriver::Add(Animator& animator) {
  animators_.emplace_back(&animator);
}

void AnimatorDriver::Advance(std::int64_t scaledMicros) {
  std::erase_if(animators_, [](const Ref<Animator>& a) { return !a.IsAlive(); });
  if (scaledMicros <= 0) return;
  // Animators added while this loop runs go into animators_ only, so the iteration stays valid and
  // they first advance on the next call.
  snapshot_ = animators_;
  for (const Ref<Animator>& ref : snapshot_) {
    Animator* animator = ref.Get();
    if (!animator || animator->IsDestroyPending() || !animator->IsActiveAndEnabled()) continue;
    GuardedCall([&] { animator->Advance(scaledMicros); });
  }
  snapshot_.clear();
}

std::size_t AnimatorDriver::Count() const {
  return static_cast<std::size_t>(
      std::count_if(animators_.begin(), animators_.end(), [](const Ref<Animator>& a) { return a.IsAlive(); }));
}

}  // namespace engine
