/*
 * Flies one pooled projectile from launch to its return. Init stores both agents and switches the
 * flight on. OnUpdate then makes one ArcFly_New step per call until ArrowHitTarget lands the blow
 * or the target is found dead or gone. These ways out meet in Recycle, which drops the agents, so
 * whatever needs sender or target has to happen before it. The isOn flag separates a flying
 * projectile from a pooled one.
 */
#include "game/battle/BulletItem.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Debug.h"
#include "engine/scene/Space.h"
#include "engine/time/Time.h"
#include "game/battle/UnitAgent.h"

namespace EasyBattleSystem {

namespace {

constexpr engine::Vector3 kPitchProbe{0.f, 1.f, 0.f};
constexpr float kMaxPitch = 42.f;
constexpr engine::Vector3 kGravity{0.f, -9.81f, 0.f};

}  // namespace

void BulletItem::Wake() {
  particleComponent = GetComponent<ParticleComponent>();
}

void BulletItem::Init(int uniqueId, std::shared_ptr<UnitAgent> senderAgent, std::shared_ptr<UnitAgent> targetAgent,
                      engine::Vector3 initPos, engine::Quaternion initRot, FinishCall finishCall) {
  ID = uniqueId;
  sender = std::move(senderAgent);
  target = std::move(targetAgent);
  FinishCallback = std::move(finishCall);
  GetTransform().SetPositionAndRotation(initPos, initRot);
  // The object comes from a pool, so the flags of its previous flight are set afresh here.
  arrowHit = false;
  isOn = true;
  // A missing agent is replaced by the start position. With both missing, length is 0, which
  // ArcFly_New handles without dividing.
  const engine::Vector3 from = sender ? sender->Position() : initPos;
  const engine::Vector3 to = target ? target->Position() : initPos;
  length = engine::Vector3::Distance(from, to);
  // Set at each launch, so a value from the described field or from an earlier flight does not
  // carry over.
  arrowSpeed = 5.f;
  if (ParticleComponent* effect = particleComponent.Get()) effect->Play();
}

void BulletItem::OnUpdate() {
  if (!isOn || arrowHit) return;
  if (target && !target->IsDead()) {
    ArcFly_New();
    return;
  }
  // Without a living target there is no damage, but Recycle still reports the id to the callback.
  arrowHit = true;
  Recycle();
}

void BulletItem::ArcFly_New() {
  if (!target) return;
  engine::Transform& transform = GetTransform();
  const engine::Vector3 aim = target->Position();
  const engine::Vector3 before = transform.Position();
  transform.LookAt(aim);
  // Measured from one unit above the projectile, so r stays above zero even when it sits exactly
  // on the aim.
  const float r = engine::Vector3::Distance(before + kPitchProbe, aim);
  const float share = length > 0.f ? std::min(r / length, 1.f) : 1.f;
  // Negative pitch, shrinking as the target nears, bends the path into an arc. With length 10, r =
  // 10 gives -45, clamped to -42, and r = 5 gives -22.5.
  const float pitch = std::clamp(-45.f * share, -kMaxPitch, kMaxPitch);
  transform.Rotate(engine::Vector3{pitch, 0.f, 0.f}, engine::Space::Self);
  // Capped at r so that a long frame cannot carry the projectile far past the target. At speed 5
  // and a 0.02 s frame the step is 0.1.
  const float step = std::min(arrowSpeed * engine::Time::Delta(), r);
  transform.SetPosition(before + transform.Forward() * step);
  if (hitRadius > engine::Vector3::Distance(before, aim)) ArrowHitTarget(true);
}

void BulletItem::ArrowHitTarget(bool finish) {
  // A projectile already returned has isOn false, so a repeated call cannot deal damage twice.
  if (!isOn) return;
  arrowHit = true;
  if (finish && target && sender && sender->Data()) {
    const int atkType = sender->BasicModel() ? sender->BasicModel()->AtkType : 0;
    target->HpDeduct(sender->Data()->Atk(), sender->AgentID(), atkType);
  }
  Recycle();
}

void BulletItem::CalculateArrowTrajectory() {
  if (!target) return;
  engine::Transform& transform = GetTransform();
  const engine::Vector3 position = transform.Position();
  const engine::Vector3 targetPos = target->Position();
  const engine::Vector3 flat{targetPos.x, position.y, targetPos.z};
  // With the target straight above or below there is no horizontal direction to face, so the
  // rotation stays.
  if ((flat - position).SqrMagnitude() > 0.f) transform.LookAt(flat);
  const float d = engine::Vector3::Distance(position, flat);
  // The share of the remaining way covered this frame: speed 5, 0.02 s and d = 2 give 0.05. The
  // upper limit of 1 stops it at the target instead of beyond.
  const float fraction = d > 0.f ? std::clamp(arrowSpeed * engine::Time::Delta() / d, 0.f, 1.f) : 1.f;
  transform.SetPosition(position + (flat - position) * fraction);
  if (d < hitRadius) ArrowHitTarget(true);
}

void BulletItem::CalculateArrowTrajectoryReal() {
  if (!target || !isOn) return;
  engine::Transform& transform = GetTransform();
  const engine::Vector3 start = transform.Position();
  const engine::Vector3 targetPos = target->Position();
  const engine::Vector3 towards = targetPos - start;
  const float distance = towards.Magnitude();
  const engine::Vector3 direction = distance > 0.f ? towards / distance : engine::Vector3::Zero();
  const float t = engine::Time::Now();
  transform.SetPosition(start + direction * (arrowSpeed * t) + kGravity * (0.5f * t * t));
  if (engine::Vector3::Distance(transform.Position(), targetPos) < hitRadius) {
    engine::Debug::Log(HitLog);
    arrowHit = true;
    ReturnQuietly();
  }
}

void BulletItem::Recycle() {
  // Copied first, so the call below does not depend on what the callback does to these members.
  const int id = ID;
  const FinishCall callback = FinishCallback;
  arrowHit = false;
  isOn = false;
  sender = nullptr;
  target = nullptr;
  // Runs after the flags and agents are cleared but before the base class takes the object back,
  // so the callback sees a projectile that no longer flies.
  if (callback) callback(id);
  ID = 0;
  if (ParticleComponent* effect = particleComponent.Get()) effect->ClearParticles();
  MonoReferenceObject::Recycle();
}

void BulletItem::ReturnQuietly() {
  // Emptied first, because Recycle skips the report when there is no callback.
  FinishCallback = {};
  Recycle();
}

void BulletItem::Describe(engine::TypeBuilder<BulletItem>& t) {
  t.Base<MonoReferenceObject>();
  t.Field("arrowSpeed", &BulletItem::arrowSpeed);
  t.Field("hitRadius", &BulletItem::hitRadius);
}

}  // namespace EasyBattleSystem
