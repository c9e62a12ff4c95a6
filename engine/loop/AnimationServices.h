#pragma once
// Frame step 10 of one engine: animators advance and fire their events, then particle systems,
// then audio sources. Animators and particles follow scaled time (they stand still at time
// scale 0); audio follows unscaled time.

#include <cstdint>
#include <memory>

#include "engine/animation/AnimatorDriver.h"
#include "engine/audio/AudioMixer.h"
#include "engine/particles/ParticleDriver.h"

namespace engine {

class AnimationServices {
 public:
  AnimatorDriver& Animators() { return animators_; }
  ParticleDriver& Particles() { return particles_; }
  AudioMixer& Audio() { return audio_; }

  void AdvanceAnimators(std::int64_t scaledMicros) { animators_.Advance(scaledMicros); }
  void AdvanceParticles(std::int64_t scaledMicros) { particles_.Advance(scaledMicros); }
  void AdvanceAudio(std::int64_t unscaledMicros) { audio_.Advance(unscaledMicros); }

 private:
  AnimatorDriver animators_;
  ParticleDriver particles_;
  AudioMixer audio_;
};

}  // namespace engine
