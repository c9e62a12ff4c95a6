/*
 * Flies a pooled projectile from sender to target and applies the hit. Init loads the flight state
 * and starts the particle effect, OnUpdate moves the item through ArcFly_New until it hits, and
 * ArrowHitTarget deals the damage, reports through FinishCallback and recycles.
 * CalculateArrowTrajectory (level flight) and ArcFly (ballistic) are other ways to move it that
 * end in the same ArrowHitTarget. Recycle drops both agents, so each launch has to start with
 * Init.
 */
#include "game/battle/UnitBulletItem.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Space.h"
#include "engine/time/Time.h"
#include "game/battle/UnitAgent.h"

namespace {

constexpr engine::Vector3 kAimRaise{0.f, 0.2f, 0.f};
constexpr engine::Vector3 kPitchProbe{0.f, 1.f, 0.f};

}  // namespace

void UnitBulletItem::Wake() {
  particleComponent = GetComponent<EasyBattleSystem::ParticleComponent>();
}

void UnitBulletItem::Init(int uniqueId, std::shared_ptr<EasyBattleSystem::UnitAgent> senderAgent,
                          std::shared_ptr<EasyBattleSystem::UnitAgent> targetAgent, engine::Vector3 initPos,
                          engine::Quaternion initRot, FinishCall finishCall) {
  sender = std::move(senderAgent);
  ID = uniqueId;
  target = std::move(targetAgent);
  FinishCallback = std::move(finishCall);

  GetTransform().SetPositionAndRotation(initPos, initRot);
  arrowHit = false;
  isOn = true;
  GetSceneObject().SetActive(true);

  const engine::Vector3 from = sender ? sender->Position() : initPos;
  const engine::Vector3 to = target ? target->Position() : initPos;
  // The distance at launch, against which ArcFly_New measures how much of the way is left.
  length = engine::Vector3::Distance(from, to);

  needTime = 1.f;
  arrowSpeed = 5.f;
  dTime = 0.f;
  Gravity = {};
  // The ballistic parameters; skipped when the sender stands at the target's horizontal position.
  const engine::Vector3 d = to - from;
  const float t = std::sqrt(d.x * d.x + d.z * d.z) / arrowSpeed;
  if (t > 0.f) {
    needTime = t;
    // The upward speed that has risen by |d.y| after t seconds under g. With 10 units across,
    // |d.y| 2 and g 10: t = 10 / 5 = 2, speed.y = 2 / 2 + 2 * 10 / 2 = 11, and 11 * 2 - 10 * 2 * 2
    // / 2 = 2.
    speed = {d.x / t, std::fabs(d.y) / t + t * g * 0.5f, d.z / t};
  }

  if (EasyBattleSystem::ParticleComponent* effect = particleComponent.Get()) {
    effect->InitEffectInfo(GetTransform().Position(), GetTransform().Rotation(), 1.f, false);
    effect->Play();
  }
}

void UnitBulletItem::OnUpdate() {
  if (isOn && !arrowHit) ArcFly_New();
}

void UnitBulletItem::ArcFly_New() {
  if (!target) {
    // With no target left the flight ends without damage, but the callback still runs.
    ArrowHitTarget(false);
    return;
  }
  engine::Transform& transform = GetTransform();
  // A dead target answers with deadPos, so the projectile flies on to where it fell.
  const engine::Vector3 aim = target->Position() + kAimRaise;
  const engine::Vector3 before = transform.Position();
  transform.LookAt(aim);
  const float r = engine::Vector3::Distance(before + kPitchProbe, aim);
  // The share of the way still to go; a launch at zero distance counts as the whole way.
  const float share = length > 0.f ? std::min(r / length, 1.f) : 1.f;
  const float limit = isArrow ? 10.f : 45.f;
  // The tilt fades as the distance shrinks. An arrow at share 1 is held at -10 and at share 0.1
  // gets -4.5; other projectiles start at -45 and have -22.5 at half way.
  const float pitch = std::clamp(-45.f * share, -limit, limit);
  // LookAt has just set the rotation anew, so the tilt does not add up from call to call.
  transform.Rotate(engine::Vector3{pitch, 0.f, 0.f}, engine::Space::Self);
  const float step = std::min(arrowSpeed * engine::Time::Delta(), r);
  transform.SetPosition(before + transform.Forward() * step);
  // Tests the position before this step, so coming within hitRadius counts on the next call. A
  // target that died meanwhile takes no damage.
  if (engine::Vector3::Distance(before, aim) < hitRadius) ArrowHitTarget(!target->IsDead());
}

void UnitBulletItem::ArrowHitTarget(bool finish) {
  // Recycle clears isOn, so a second call for the same flight deals no second hit.
  if (!isOn) return;
  arrowHit = true;
  if (finish && target && sender && sender->Data()) {
    const int atkType = sender->BasicModel() ? sender->BasicModel()->AtkType : 0;
    // Uses the sender's attack at the moment of impact, not at launch.
    target->HpDeduct(sender->Data()->Atk(), sender->AgentID(), atkType);
  }
  // Must come before Recycle, which clears ID and sender.
  if (FinishCallback) FinishCallback(ID, sender ? sender->AgentID() : 0);
  Recycle();
}

// Ends the flight without damage and without FinishCallback.
void UnitBulletItem::EndBattle() {
  Recycle();
}

void UnitBulletItem::Recycle() {
  arrowHit = false;
  isOn = false;
  sender = nullptr;
  target = nullptr;
  ID = 0;
  if (EasyBattleSystem::ParticleComponent* effect = particleComponent.Get()) effect->ClearParticles();
  GetSceneObject().SetActive(false);
  MonoReferenceObject::Recycle();
}

void UnitBulletItem::CalculateArrowTrajectory() {
  if (!target) return;
  engine::Transform& transform = GetTransform();
  const engine::Vector3 position = transform.Position();
  const engine::Vector3 targetPos = target->Position();
  const engine::Vector3 flat{targetPos.x, position.y, targetPos.z};
  transform.LookAt(flat);
  const float d = engine::Vector3::Distance(position, flat);
  // The part of the remaining way covered in this frame: speed 5, 0.02 s and 2 units left give
  // 0.05. At distance 0 it is 1, which avoids dividing by zero.
  const float fraction = d > 0.f ? std::clamp(arrowSpeed * engine::Time::Delta() / d, 0.f, 1.f) : 1.f;
  transform.SetPosition(position + (flat - position) * fraction);
  if (d < hitRadius) ArrowHitTarget(true);
}

void UnitBulletItem::ArcFly() {
  if (!target) return;
  engine::Transform& transform = GetTransform();
  const float dt = engine::Time::Delta();
  dTime += dt;
  // Holds the upward speed lost so far: a start of 11 with g 10 leaves 1 after one second.
  Gravity.y = dTime * g;
  const engine::Vector3 step{speed.x * dt, (speed.y - Gravity.y) * dt, speed.z * dt};
  transform.SetPosition(transform.Position() + step);
  // A step of zero length has no direction to face.
  if (step.SqrMagnitude() > 0.f) transform.SetForward(step);
  // The time limit ends a flight that never came within 0.5 of the target; it counts as a hit all
  // the same.
  if (engine::Vector3::Distance(transform.Position(), target->Position()) < 0.5f || dTime > needTime)
    ArrowHitTarget(true);
}

void UnitBulletItem::Describe(engine::TypeBuilder<UnitBulletItem>& t) {
  t.Base<MonoReferenceObject>();
  t.Field("hitRadius", &UnitBulletItem::hitRadius);
  t.Field("isArrow", &UnitBulletItem::isArrow);
  t.Field("g", &UnitBulletItem::g);
}
