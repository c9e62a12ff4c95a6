#pragma once
// Particles that fly to one world point: played with a count, they wait `delayTime` + 0.01 s
// (moving only as their system moves them), then each fixed step pulls every live particle
// straight at the target with a speed that grows linearly with real time. A particle that
// reaches the target lands on it exactly, dies, and is reported once; the end callback runs when
// no particle is left.

#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Vector3.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Behaviour.h"
#include "engine/tasks/RoutineHost.h"  // completes Behaviour for derived constructors

class ParticleTargetMove : public engine::Behaviour {
 public:
  // World units per second at the start of the flight.
  float speed = 0.1f;
  // Seconds from Play to the start of the flight (plus kActivateSlack).
  float delayTime = 1.0f;
  // Growth of the extra speed per second of flight.
  float speedAddDelta = 2.0f;
  // The system emits through its first burst instead of a rate.
  bool oncePar = false;

  engine::Ref<engine::ParticleSystem> par;
  std::vector<engine::ParticleSystem::Particle> arrPar;
  int arrCount = 0;
  // The emission strength read at wake (the first burst's count multiplier, or the rate's).
  float originEmissionRate = 0.0f;
  // The particles are flying.
  bool isActive = false;
  // Extra speed gained since the flight began.
  float speedAdd = 0.0f;
  engine::Vector3 wPos;
  // Once per arriving particle.
  std::function<void()> onParticalDone;  // [sic]
  // Once no particle is left.
  std::function<void()> endAction;

  static constexpr float kActivateSlack = 0.01f;

  // Stores the target and the callbacks, restores the emission, stops the system and emits
  // `emit_count` particles at once; the flight starts after delayTime + kActivateSlack s.
  void Play(engine::Vector3 _pos, int emit_count, std::function<void()> action, std::function<void()> _endAction);
  void setActive() { isActive = true; }

  static void Describe(engine::TypeBuilder<ParticleTargetMove>& t);

 protected:
  void Wake() override;
  void FixedUpdate() override;

 private:
  void TakeSystem();
};
