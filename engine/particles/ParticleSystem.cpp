/*
 * Runs the emitter on a clock of whole microseconds. Play resets the clock and arms the stop
 * action; each Advance then ages and moves the live particles, emits what the rate and the bursts
 * owe for the elapsed span, and finishes once emission has ended and no particle is left. Rate
 * emission carries its fraction of a particle over to the next frame, and bursts are counted over
 * half-open spans so that none is counted twice. Every new particle passes through EmitNew, which
 * enforces the maximum.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GuardedCall.h"
#include "engine/core/TypeRegistry.h"
#include "engine/particles/ParticleDriver.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tasks/DurationToMicros.h"

namespace engine {

namespace {

constexpr std::int64_t kMinCycleMicros = 50'000;               // 0.05 s
constexpr std::int64_t kMaxCycleMicros = 100'000'000'000;      // 100 000 s
constexpr std::int64_t kMinRepeatMicros = 1'000;               // 1 ms between burst repeats
// Together with the rate limit this keeps the rate sum in range: 1e9 per mille × 1e9 µs is 1e18,
// below the 64-bit maximum of about 9.2e18.
constexpr std::int64_t kMaxAdvanceMicros = 1'000'000'000;      // one advance counts at most 1000 s
constexpr double kMaxRatePerSecond = 1e6;
// At 10 particles per second the rate is 10,000 per mille, and 100,000 µs of it make 1e9, exactly
// one particle.
constexpr std::int64_t kRateUnit = 1'000'000'000;              // 1000 × 1e6: one particle
constexpr double kMaxBurstCount = 1e6;
constexpr std::int64_t kMaxCyclesPerAdvance = 100'000;

// Thousandths of a particle per second, so 2.5 becomes 2500. The negated test turns NaN into 0 as
// well as negative rates.
std::int64_t PerMille(double rate) {
  if (!(rate > 0.0)) return 0;
  return static_cast<std::int64_t>(std::llround(std::min(rate, kMaxRatePerSecond) * 1000.0));
}

// Rounds to the nearest whole count, halves upward: 3 × 0.5 = 1.5 gives 2.
std::int64_t CountOf(double count) {
  if (!(count > 0.0)) return 0;
  return static_cast<std::int64_t>(std::llround(std::min(count, kMaxBurstCount)));
}

}  // namespace

ParticleSystem::ParticleSystem() {
  // Without a current driver the system is in no list and moves only if Advance is called on it
  // directly.
  if (ParticleDriver* driver = ParticleDriver::Current()) driver->Add(*this);
}

std::vector<ParticleSystem*> ParticleSystem::Targets(bool withChildren) {
  std::vector<ParticleSystem*> targets;
  if (!withChildren || !IsAlive()) {
    targets.push_back(this);
    return targets;
  }
  for (const Ref<ParticleSystem>& ref : GetComponentsInChildren<ParticleSystem>(true))
    if (ParticleSystem* p = ref.Get()) targets.push_back(p);
  // The system itself is always among the targets, and only once.
  if (std::find(targets.begin(), targets.end(), this) == targets.end()) targets.insert(targets.begin(), this);
  return targets;
}

void ParticleSystem::Play(bool withChildren) {
  for (ParticleSystem* p : Targets(withChildren)) p->PlaySelf();
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
  for (ParticleSystem* p : Targets(withChildren)) p->StopSelf(behavior);
}

void ParticleSystem::Clear(bool withChildren) {
  for (ParticleSystem* p : Targets(withChildren)) p->live_.clear();
}

bool ParticleSystem::IsSystemAlive(bool withChildren) const {
  if (emitting_ || !live_.empty()) return true;
  if (!withChildren || !IsAlive()) return false;
  for (const Ref<ParticleSystem>& ref : GetComponentsInChildren<ParticleSystem>(true)) {
    const ParticleSystem* p = ref.Get();
    if (p && p != this && (p->emitting_ || !p->live_.empty())) return true;
  }
  return false;
}

void ParticleSystem::PlaySelf() {
  // A system that was stopped while particles live on does not return here: it restarts at time 0
  // and keeps those particles.
  if (playing_ && emitting_) return;
  playing_ = true;
  emitting_ = true;
  armed_ = true;
  entered_ = true;
  timeMicros_ = 0;
  rateAccumulator_ = 0;
}

void ParticleSystem::StopSelf(ParticleSystemStopBehavior behavior) {
  // armed_ stays set, so the stop action runs in a later Advance, even when the particles are
  // cleared right here.
  playing_ = false;
  emitting_ = false;
  if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) live_.clear();
}

void ParticleSystem::Emit(int count) {
  EmitNew(count);
}

int ParticleSystem::GetParticles(std::span<Particle> out) const {
  const std::size_t n = std::min(out.size(), live_.size());
  for (std::size_t i = 0; i < n; ++i) {
    out[i] = live_[i].particle;
    // Only remainingMicros counts down during the simulation; the copy inside the particle is
    // stale and is replaced on output.
    out[i].remainingLifetime = static_cast<float>(static_cast<double>(live_[i].remainingMicros) / 1e6);
  }
  return static_cast<int>(n);
}

void ParticleSystem::SetParticles(std::span<const Particle> particles, int size) {
  const std::size_t limit = std::min(particles.size(), static_cast<std::size_t>(std::max(main.maxParticles, 0)));
  const std::size_t n = size > 0 ? std::min(static_cast<std::size_t>(size), limit) : 0;
  live_.clear();
  for (std::size_t i = 0; i < n; ++i) {
    const std::int64_t remaining = DurationToMicros(particles[i].remainingLifetime);
    if (remaining > 0) live_.push_back({particles[i], remaining});
  }
}

void ParticleSystem::EmitNew(std::int64_t count) {
  const std::int64_t room = static_cast<std::int64_t>(std::max(main.maxParticles, 0)) - static_cast<std::int64_t>(live_.size());
  // Room is negative when maxParticles was lowered below the live count; nothing is then emitted
  // and no live particle is removed.
  const std::int64_t n = std::min(count, room);
  if (n <= 0) return;
  const std::int64_t lifetime = DurationToMicros(main.startLifetime);
  if (lifetime <= 0) return;  // born dead
  Particle particle;
  particle.position = IsAlive() ? GetTransform().Position() : Vector3{};
  particle.velocity = (IsAlive() ? GetTransform().Forward() : Vector3::Forward()) * main.startSpeed;
  particle.startLifetime = main.startLifetime;
  particle.remainingLifetime = main.startLifetime;
  particle.startSize = main.startSize;
  particle.startColor = main.startColor;
  live_.reserve(live_.size() + static_cast<std::size_t>(n));
  for (std::int64_t i = 0; i < n; ++i) live_.push_back({particle, lifetime});
}

void ParticleSystem::Advance(std::int64_t scaledMicros) {
  const std::int64_t delta = std::clamp<std::int64_t>(scaledMicros, 0, kMaxAdvanceMicros);
  const float seconds = static_cast<float>(static_cast<double>(delta) / 1e6);
  // Runs before emission, so new particles keep their full lifetime and starting position until
  // the next Advance.
  std::erase_if(live_, [&](Live& l) {
    l.remainingMicros -= delta;
    if (l.remainingMicros <= 0) return true;
    l.particle.position += l.particle.velocity * seconds;
    return false;
  });
  if (emitting_) EmitFor(delta);
  // Checked after emission, so particles born in the last frame still delay the stop action. Emit
  // on a system that was never played does not trigger it, as armed_ is unset.
  if (armed_ && !emitting_ && live_.empty()) Finish();
}

void ParticleSystem::EmitFor(std::int64_t delta) {
  const std::int64_t delay = DurationToMicros(main.startDelay);
  const std::int64_t cycle = std::clamp(DurationToMicros(main.duration), kMinCycleMicros, kMaxCycleMicros);
  const std::int64_t t0 = timeMicros_;
  const std::int64_t t1 = SaturatingAddMicros(t0, delta);
  // Spans exclude their start, so a burst at 0 needs a start of -1 in the first frame after Play.
  const std::int64_t after = entered_ ? -1 : t0;  // on entry a burst at 0 is due
  entered_ = false;
  timeMicros_ = t1;

  std::int64_t count = 0;
  if (emission.enabled) {
    const std::int64_t end = main.loop ? std::numeric_limits<std::int64_t>::max() : delay + cycle;
    // Only the part of the frame inside the emission window earns particles: with a delay of 1 s,
    // a frame from 0.9 s to 1.1 s counts 0.1 s.
    const std::int64_t from = std::max(t0, delay);
    const std::int64_t to = std::min(t1, end);
    if (to > from) {
      const std::int64_t rate = PerMille(static_cast<double>(emission.rateOverTime) * emission.rateOverTimeMultiplier);
      rateAccumulator_ += rate * (to - from);
      count += rateAccumulator_ / kRateUnit;
      // At 10 per second, frames of 16,000 µs add 1.6e8 each; the seventh reaches 1.12e9, emits
      // one particle and leaves 1.2e8.
      rateAccumulator_ %= kRateUnit;
    }
    count += BurstsBetween(after - delay, t1 - delay, cycle);
  }
  if (!main.loop && t1 - delay >= cycle) emitting_ = false;
  EmitNew(count);
}

// Burst particles due in (after, until], in emission time (time since the start delay).
std::int64_t ParticleSystem::BurstsBetween(std::int64_t after, std::int64_t until, std::int64_t cycle) const {
  if (until < 0) return 0;
  // after + 1 is the first microsecond in the span; negative values, from before the start delay
  // ends, fall into cycle 0.
  const std::int64_t firstCycle = std::max<std::int64_t>(after + 1, 0) / cycle;
  std::int64_t lastCycle = until / cycle;
  if (!main.loop) lastCycle = std::min<std::int64_t>(lastCycle, 0);
  lastCycle = std::min(lastCycle, firstCycle + kMaxCyclesPerAdvance);
  std::int64_t total = 0;
  for (const Burst& burst : emission.bursts) {
    const std::int64_t at = DurationToMicros(burst.time);
    if (at >= cycle) continue;
    const std::int64_t interval = std::max(DurationToMicros(burst.repeatInterval), kMinRepeatMicros);
    // A 50,000 µs cycle with a burst at 0 every 10,000 µs fits 49,999 / 10,000 + 1 = 5, the last
    // at 40,000; one at 50,000 belongs to the next cycle.
    const std::int64_t fits = (cycle - 1 - at) / interval + 1;  // repeats inside one cycle
    const std::int64_t repeats = burst.cycleCount > 0 ? std::min<std::int64_t>(burst.cycleCount, fits) : fits;
    const std::int64_t each = CountOf(static_cast<double>(burst.count) * burst.countMultiplier);
    if (each == 0) continue;
    for (std::int64_t c = firstCycle; c <= lastCycle; ++c) {
      const std::int64_t base = c * cycle + at;
      // First repeat after the span's start, paired below with the last one up to its end. With
      // base 0, interval 10,000 and the span (10,000, 30,000], kMin is 2 and kMax 3 if enough
      // repeats exist: two fire, and the one at 10,000 belonged to the previous span.
      const std::int64_t kMin = after < base ? 0 : (after - base) / interval + 1;
      const std::int64_t kMax = std::min(until < base ? -1 : (until - base) / interval, repeats - 1);
      if (kMax >= kMin) total += (kMax - kMin + 1) * each;
      if (total >= kMaxBurstCount) return static_cast<std::int64_t>(kMaxBurstCount);
    }
  }
  return total;
}

void ParticleSystem::Finish() {
  playing_ = false;
  // Cleared before the action runs, so it happens once per Play and a handler may call Play again
  // to re-arm it.
  armed_ = false;
  if (!IsAlive()) return;
  switch (stopAction) {
    case ParticleSystemStopAction::None:
      break;
    case ParticleSystemStopAction::Disable:
      GetSceneObject().SetActive(false);
      break;
    case ParticleSystemStopAction::Destroy:
      Destroy(GetSceneObject());
      break;
    case ParticleSystemStopAction::Callback: {
      GuardedCall([this] { Stopped.Invoke(); });
      // A Stopped handler may have destroyed this system, so its object must not be touched before
      // this check.
      if (!IsAlive()) return;
      const TypeRegistry& registry = TypeRegistry::Instance();
      for (const Ref<Component>& ref : GetSceneObject().Components()) {
        Component* component = ref.Get();
        if (component && registry.HasMethod(*component, "OnParticleSystemStopped"))
          GuardedCall([&] { registry.Invoke(*component, "OnParticleSystemStopped"); });
      }
      break;
    }
  }
}

void ParticleSystem::HandleActivation() {
  // Child systems are left out, so a child whose own playOnAwake is false is not started by its
  // parent.
  if (main.playOnAwake) Play(false);
}

void ParticleSystem::HandleDeactivation() {
  playing_ = false;
  emitting_ = false;
  // Disarming means that deactivation drops the particles without running the stop action.
  armed_ = false;
  entered_ = false;
  live_.clear();
}

}  // namespace engine
