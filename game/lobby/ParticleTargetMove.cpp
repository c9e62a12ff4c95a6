/*
 * Steers the particles of the system found on the same object. Play stores the target and
 * callbacks, emits, and schedules setActive; until that opens the gate, FixedUpdate returns at
 * once. After that each fixed step copies the live particles into arrPar, moves them there and
 * writes them back, until the system reports none.
 */
#include "game/lobby/ParticleTargetMove.h"

#include <cmath>
#include <limits>
#include <span>
#include <utility>

#include "engine/log/Debug.h"
#include "engine/time/Time.h"

namespace {

// A float count as an int burst count, clamped into range (NaN gives 0).
int BurstCount(float value) {
  // The negated test is what catches NaN: any ordered comparison with NaN is false, so `value <=
  // 0` would let it through to lround.
  if (!(value > 0.0f)) return 0;
  // INT_MAX as a float rounds up to 2147483648, so >= stops every value that would not fit an int.
  if (value >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  return static_cast<int>(std::lround(value));
}

}  // namespace

void ParticleTargetMove::Wake() {
  TakeSystem();
  speedAdd = 0.0f;
  if (engine::ParticleSystem* system = par.Get()) {
    if (oncePar) {
      originEmissionRate = system->emission.bursts.empty() ? 0.0f : system->emission.bursts.front().countMultiplier;
    } else {
      originEmissionRate = system->emission.rateOverTimeMultiplier;
    }
  }
}

void ParticleTargetMove::TakeSystem() {
  par = GetComponent<engine::ParticleSystem>();
  if (engine::ParticleSystem* system = par.Get()) {
    // The buffer has room for as many particles as the system may hold; a negative maximum counts
    // as 0.
    arrPar.assign(static_cast<std::size_t>(std::max(system->main.maxParticles, 0)), {});
  } else {
    arrPar.clear();
  }
}

void ParticleTargetMove::Play(engine::Vector3 _pos, int emit_count, std::function<void()> action,
                              std::function<void()> _endAction) {
  onParticalDone = std::move(action);
  endAction = std::move(_endAction);
  wPos = _pos;
  // Dropping a pending start makes a second Play wait its full delay instead of being activated by
  // the first one's timer.
  CancelScheduledCall("setActive");
  ScheduleCall("setActive", delayTime + kActivateSlack, [this] { setActive(); });
  if (!par) TakeSystem();
  engine::ParticleSystem* system = par.Get();
  isActive = false;
  speedAdd = 0.0f;
  if (!system) {
    engine::Debug::LogError("ParticleTargetMove: no particle system on '" + GetSceneObject().Name() +
                            "'; nothing flies");
    return;
  }
  if (oncePar) {
    if (!system->emission.bursts.empty()) system->emission.bursts.front().count = BurstCount(originEmissionRate);
  } else {
    system->emission.rateOverTimeMultiplier = originEmissionRate;
  }
  system->Stop();
  system->Emit(emit_count);
}

void ParticleTargetMove::FixedUpdate() {
  engine::ParticleSystem* system = par.Get();
  if (!isActive || !system) return;
  arrCount = system->GetParticles(std::span<engine::ParticleSystem::Particle>(arrPar));
  if (arrCount <= 0) {
    isActive = false;
    system->Stop();
    speedAdd = 0.0f;
    if (endAction) {
      // The flight state is cleared first and the callback runs from a local copy, because it may
      // call Play or destroy this object and so replace the stored function while it runs.
      const std::function<void()> done = endAction;
      done();
    }
    return;
  }
  const float delta = engine::Time::UnscaledDelta();
  // With the defaults, half a second of flight gives speedAdd 1.0, so a 0.02 s step moves a
  // particle (0.1 + 1.0) * 0.02 = 0.022 units.
  speedAdd += delta * speedAddDelta;
  const float step = (speed + speedAdd) * delta;
  for (int i = 0; i < arrCount; ++i) {
    engine::ParticleSystem::Particle& particle = arrPar[static_cast<std::size_t>(i)];
    const engine::Vector3 toTarget = wPos - particle.position;
    const float dist = toTarget.Magnitude();
    // Snapping when the rest is no longer than one step keeps a particle from overshooting and
    // swinging around the target.
    if (dist <= step) {
      particle.position = wPos;
      particle.remainingLifetime = 0.0f;
      system->emission.rateOverTimeMultiplier = 0.0f;
      if (onParticalDone) {
        const std::function<void()> arrived = onParticalDone;
        arrived();
      }
    } else {
      // Avoids dividing by a near-zero length; this case needs a step even smaller than the
      // distance, and the particle then stays put.
      const engine::Vector3 direction = dist <= 0.00001f ? engine::Vector3::Zero() : toTarget / dist;
      particle.position = particle.position + direction * step;
    }
  }
  // A callback may have destroyed the effect or its system.
  if (engine::ParticleSystem* still = par.Get()) {
    still->SetParticles(
        std::span<const engine::ParticleSystem::Particle>(arrPar.data(), static_cast<std::size_t>(arrCount)), arrCount);
  }
}

void ParticleTargetMove::Describe(engine::TypeBuilder<ParticleTargetMove>& t) {
  t.Base<engine::Behaviour>();
  t.Field("speed", &ParticleTargetMove::speed);
  t.Field("delayTime", &ParticleTargetMove::delayTime);
  t.Field("speedAddDelta", &ParticleTargetMove::speedAddDelta);
  t.Field("oncePar", &ParticleTargetMove::oncePar);
  t.Method("setActive", &ParticleTargetMove::setActive);
}
