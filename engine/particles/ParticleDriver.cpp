/*
 * Keeps references to the registered particle systems and advances the live, active ones each
 * frame, dropping dead references first so the list does not grow without end.
 */
#include "engine/particles/ParticleDriver.h"

#include <algorithm>

#include "engine/core/GuardedCall.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/SceneObject.h"

namespace engine {

void ParticleDriver::Add(ParticleSystem& system) {
  systems_.emplace_back(&system);
}

void ParticleDriver::Advance(std::int64_t scaledMicros) {
  std::erase_if(systems_, [](const Ref<ParticleSystem>& s) { return !s.IsAlive(); });
  if (scaledMicros <= 0) return;
  // A stop action can create systems and so grow systems_ during the loop; those wait for the next
  // Advance.
  snapshot_ = systems_;
  for (const Ref<ParticleSystem>& ref : snapshot_) {
    ParticleSystem* system = ref.Get();
    if (!system || system->IsDestroyPending() || !system->GetSceneObject().ActiveInHierarchy()) continue;
    GuardedCall([&] { system->Advance(scaledMicros); });
  }
  snapshot_.clear();
}

std::size_t ParticleDriver::Count() const {
  return static_cast<std::size_t>(
      std::count_if(systems_.begin(), systems_.end(), [](const Ref<ParticleSystem>& s) { return s.IsAlive(); }));
}

}  // namespace engine
