#pragma once
// A pooled projectile of the same role as UnitBulletItem, never launched by the game: it homes in
// on its target, deals the sender's attack on arrival and reports its id on every return to the
// pool, hit or not.

#include <memory>

#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/battle/ParticleComponent.h"
#include "game/shell/MonoReferenceObject.h"

namespace EasyBattleSystem {

class UnitAgent;

class BulletItem : public MonoReferenceObject {
 public:
  // Told with the bullet id whenever the projectile goes back to its pool.
  using FinishCall = engine::Delegate<void(int)>;
  // Logged when the throw curve reaches its target.
  static constexpr const char* HitLog = "Arrow hit the target!";

  engine::Ref<ParticleComponent> particleComponent;
  std::shared_ptr<UnitAgent> sender;
  std::shared_ptr<UnitAgent> target;
  int ID = 0;
  // World units per second; 5 once started.
  float arrowSpeed = 10.f;
  float hitRadius = 1.f;
  bool arrowHit = false;
  bool isOn = false;
  FinishCall FinishCallback;
  // Sender-to-target distance at launch.
  float length = 0.f;

  // Stores the launch, places the projectile and plays its particles.
  void Init(int uniqueId, std::shared_ptr<UnitAgent> senderAgent, std::shared_ptr<UnitAgent> targetAgent,
            engine::Vector3 initPos, engine::Quaternion initRot, FinishCall finishCall);
  // While flying: a step towards a living target; a dead target ends the flight.
  void OnUpdate();
  // Faces the target, pitched up by the share of the way left, and moves forward.
  void ArcFly_New();
  // Nothing unless flying; damage when `finish`; back to the pool.
  void ArrowHitTarget(bool finish);
  // A straight homing step at the projectile's own height.
  void CalculateArrowTrajectory();
  // A throw curve towards the target; ends without damage or report near it.
  void CalculateArrowTrajectoryReal();
  // Cleared, reported to the callback, back to the pool.
  void Recycle() override;

  static void Describe(engine::TypeBuilder<BulletItem>& t);

 protected:
  void Wake() override;

 private:
  // Back to the pool without the report (the throw curve's hit).
  void ReturnQuietly();
};

}  // namespace EasyBattleSystem
