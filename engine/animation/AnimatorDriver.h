#pragma once
// The animators of one engine, advanced in creation order in frame step 10.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/log/CurrentOf.h"

namespace engine {

class Animator;

class AnimatorDriver : public CurrentOf<AnimatorDriver> {
 public:
  // Called by each animator when it is made (so the list is in creation order).
  void Add(Animator& animator);

  // Advances, over a snapshot, every animator that is enabled, active and not marked for
  // destroy when its turn comes. Nothing moves while the scaled delta is 0.
  void Advance(std::int64_t scaledMicros);

  // Live animators known.
  std::size_t Count() const;

 private:
  std::vector<Ref<Animator>> animators_;
  std::vector<Ref<Animator>> snapshot_;
};

}  // namespace engine
