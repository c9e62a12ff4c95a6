#pragma once
// ParticleSystem: a simulated emitter without randomness. Played, it emits for `main.duration`
// (again and again when looping) at `emission.rateOverTime × rateOverTimeMultiplier` particles
// per second plus its bursts, all at the emitter's position, moving along the emitter's forward
// at the start speed. A particle dies when its remaining lifetime reaches 0. With nothing
// emitting and no particle alive a played system stops and runs its stop action. It advances in
// frame step 10 by scaled time, while its object is active.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/particles/ParticleSystemStopAction.h"
#include "engine/particles/ParticleSystemStopBehavior.h"
#include "engine/scene/Component.h"

namespace engine {

class ParticleSystem : public Component {
 public:
  struct MainModule {
    float duration = 5.0f;  // seconds of one emission cycle (at least 0.05)
    bool loop = true;
    float startDelay = 0.0f;  // seconds from Play to the first emission
    float startLifetime = 5.0f;
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    Color startColor = Color::White();
    int maxParticles = 1000;
    bool playOnAwake = true;  // plays when its object becomes active
  };

  // `count × countMultiplier` particles at `time` into each cycle, repeated `cycleCount` times
  // (0: till the cycle ends) every `repeatInterval` seconds.
  struct Burst {
    float time = 0.0f;
    int count = 30;
    float countMultiplier = 1.0f;
    int cycleCount = 1;
    float repeatInterval = 0.01f;
  };

  struct EmissionModule {
    bool enabled = true;
    float rateOverTime = 10.0f;  // particles per second
    float rateOverTimeMultiplier = 1.0f;
    std::vector<Burst> bursts;
  };

  struct Particle {
    Vector3 position;
    Vector3 velocity;  // units per second
    float remainingLifetime = 0.0f;
    float startLifetime = 0.0f;
    float startSize = 1.0f;
    Color startColor = Color::White();
  };

  ParticleSystem();

  MainModule main;
  EmissionModule emission;
  ParticleSystemStopAction stopAction = ParticleSystemStopAction::None;
  // Raised when the system stops with the Callback stop action.
  Event<> Stopped;

  // Starts emitting from time 0 (this system and, when asked, every particle system below it).
  // A system still emitting goes on unchanged.
  void Play(bool withChildren = true);
  // Ends the emission; the particles alive live on or are cleared. The stop action runs once
  // no particle is left.
  void Stop(bool withChildren = true, ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
  // Removes every particle; the emission goes on.
  void Clear(bool withChildren = true);
  // Emits `count` particles now, playing or not (up to the maximum).
  void Emit(int count);

  bool IsPlaying() const { return playing_; }
  bool IsEmitting() const { return emitting_; }
  // Not playing and no particle alive.
  bool IsStopped() const { return !playing_ && live_.empty(); }
  // Emitting or holding particles (this system and, when asked, the ones below it).
  bool IsSystemAlive(bool withChildren = true) const;
  int ParticleCount() const { return static_cast<int>(live_.size()); }
  // Seconds since Play.
  float Time() const { return static_cast<float>(static_cast<double>(timeMicros_) / 1e6); }

  // Copies the live particles into `out`; returns how many were copied.
  int GetParticles(std::span<Particle> out) const;
  // Replaces the particles by the first `size` of `particles` (at most the maximum); those whose
  // remaining lifetime is 0 or less die at once.
  void SetParticles(std::span<const Particle> particles, int size);

  // One frame's advance by `scaledMicros` of scaled time (called by the frame loop).
  void Advance(std::int64_t scaledMicros);

 protected:
  void HandleActivation() override;
  // An inactive system neither plays nor holds particles.
  void HandleDeactivation() override;

 private:
  struct Live {
    Particle particle;
    std::int64_t remainingMicros = 0;
  };

  std::vector<ParticleSystem*> Targets(bool withChildren);
  void PlaySelf();
  void StopSelf(ParticleSystemStopBehavior behavior);
  void EmitFor(std::int64_t deltaMicros);
  std::int64_t BurstsBetween(std::int64_t afterMicros, std::int64_t untilMicros, std::int64_t cycleMicros) const;
  void EmitNew(std::int64_t count);
  void Finish();

  std::vector<Live> live_;
  std::int64_t timeMicros_ = 0;
  std::int64_t rateAccumulator_ = 0;  // particle-µs ×1000 not yet emitted
  bool playing_ = false;
  bool emitting_ = false;
  bool entered_ = false;  // bursts at time 0 are still due
  bool armed_ = false;    // the stop action runs at the next stop
};

}  // namespace engine
