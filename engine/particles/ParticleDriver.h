#pragma once
// The particle systems of one engine, advanced in creation order in frame step 10.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/log/CurrentOf.h"

namespace engine {

class ParticleSystem;

class ParticleDriver : public CurrentOf<ParticleDriver> {
 public:
  // Called by each particle system when it is made (so the list is in creation order).
  void Add(ParticleSystem& system);

  // Advances, over a snapshot, every system whose object is active and not marked for destroy.
  // Nothing moves while the scaled delta is 0.
  void Advance(std::int64_t scaledMicros);

  std::size_t Count() const;

 private:
  std::vector<Ref<ParticleSystem>> systems_;
  std::vector<Ref<ParticleSystem>> snapshot_;
};

}  // namespace engine
