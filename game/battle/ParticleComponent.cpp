/*
 * Places, plays and retires one reusable particle effect. Wake finds the particle system and
 * trails and stores the object's own scale, which InitEffectInfo later multiplies. Play raises
 * isActive; while it is up, Update polls the system and calls Recycle once playing has ended.
 */
#include "game/battle/ParticleComponent.h"

#include <cmath>

#include "engine/math/Quaternion.h"

namespace EasyBattleSystem {

namespace {

// A rotation this close to the identity keeps the object's own rotation.
bool IsIdentity(const engine::Quaternion& q) {
  const engine::Quaternion id = engine::Quaternion::Identity();
  // For unit quaternions the dot product is 1 or -1 when both give the same rotation, since q and
  // -q turn alike; fabs accepts both.
  return std::fabs(q.x * id.x + q.y * id.y + q.z * id.z + q.w * id.w) > 0.999999f;
}

}  // namespace

void ParticleComponent::Wake() {
  FindParts();
  orginScale = GetTransform().LocalScale();
}

void ParticleComponent::FindParts() {
  particle = GetComponentInChildren<engine::ParticleSystem>(true);
  trails = GetComponentsInChildren<engine::TrailRenderer>(true);
}

void ParticleComponent::InitEffectInfo(engine::Vector3 position, engine::Quaternion rotation, float scaleRate,
                                       bool autoRecycle) {
  engine::Transform& transform = GetTransform();
  transform.SetPosition(position);
  if (!IsIdentity(rotation)) transform.SetRotation(rotation);
  // Computed from the scale stored at Wake, not the current one, so reuse does not compound: a
  // stored 2 with rate 0.5 gives 1 every time.
  transform.SetLocalScale(orginScale * scaleRate);
  canRecycle = autoRecycle;
  GetSceneObject().SetActive(true);
}

void ParticleComponent::Play() {
  ClearParticles();
  if (!GetSceneObject().ActiveSelf()) GetSceneObject().SetActive(true);
  for (const auto& trail : trails)
    if (engine::TrailRenderer* t = trail.Get()) t->SetEnabled(true);
  if (engine::ParticleSystem* system = particle.Get()) {
    system->Play();
    isActive = true;
  }
}

void ParticleComponent::ClearParticles() {
  for (const auto& trail : trails) {
    if (engine::TrailRenderer* t = trail.Get()) {
      t->Clear();
      t->SetEnabled(false);
    }
  }
  if (engine::ParticleSystem* system = particle.Get()) system->Stop();
}

void ParticleComponent::Update() {
  if (!isActive) return;
  const engine::ParticleSystem* system = particle.Get();
  if (!system || system->IsPlaying()) return;
  // Lowered before Recycle so that a later Update does not recycle the same run twice.
  isActive = false;
  Recycle();
}

void ParticleComponent::Recycle() {
  GetSceneObject().SetActive(false);
  if (canRecycle) MonoReferenceObject::Recycle();
}

void ParticleComponent::Describe(engine::TypeBuilder<ParticleComponent>& t) {
  t.Base<MonoReferenceObject>();
}

}  // namespace EasyBattleSystem
