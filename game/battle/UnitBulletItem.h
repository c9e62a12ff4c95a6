#pragma once
// A pooled projectile: it homes in on its target along a raised curve in the battle world's
// fixed steps, deals the sender's attack to a living target on arrival, reports its id and the
// sender's id, and goes back to its pool.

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
}

class UnitBulletItem : public MonoReferenceObject {
 public:
  // Told on arrival: the bullet id, the sender's unique id (0 without sender).
  using FinishCall = engine::Delegate<void(int, int)>;

  engine::Ref<EasyBattleSystem::ParticleComponent> particleComponent;
  std::shared_ptr<EasyBattleSystem::UnitAgent> sender;
  std::shared_ptr<EasyBattleSystem::UnitAgent> target;
  int ID = 0;
  // World units per second.
  float arrowSpeed = 10.f;
  float hitRadius = 1.f;
  // A flatter curve (template value).
  bool isArrow = false;
  bool arrowHit = false;
  bool isOn = false;
  FinishCall FinishCallback;
  // Sender-to-target distance at launch.
  float length = 0.f;
  // The ballistic variant's state.
  float dTime = 0.f;
  engine::Vector3 Gravity{};
  engine::Vector3 speed{};
  float g = 10.f;
  float needTime = 0.f;

  void Init(int uniqueId, std::shared_ptr<EasyBattleSystem::UnitAgent> senderAgent,
            std::shared_ptr<EasyBattleSystem::UnitAgent> targetAgent, engine::Vector3 initPos,
            engine::Quaternion initRot, FinishCall finishCall);
  // While flying and not arrived: one step of the flight.
  void OnUpdate();
  void ArcFly_New();
  // Arrival: damage when `finish`, the callback, back to the pool; nothing unless flying.
  void ArrowHitTarget(bool finish);
  // Back to the pool without damage or callback.
  void EndBattle();
  // Cleared, hidden, back to the pool.
  void Recycle() override;
  // Flight rules without a caller in the game.
  void CalculateArrowTrajectory();
  void ArcFly();

  static void Describe(engine::TypeBuilder<UnitBulletItem>& t);

 protected:
  void Wake() override;
};

namespace EasyBattleSystem {
using ::UnitBulletItem;
}  // namespace EasyBattleSystem
