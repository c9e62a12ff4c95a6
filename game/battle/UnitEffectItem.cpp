/*
 * Plays a pooled one-shot effect at a given point and clears its particles before the object
 * returns to the pool.
 */
#include "game/battle/UnitEffectItem.h"

namespace EasyBattleSystem {

void UnitEffectItem::Wake() {
  particleComponent = engine::MakeRef(GetSceneObject().GetOrAddComponent<ParticleComponent>());
}

void UnitEffectItem::Init(int /*uniqueId*/, engine::Vector3 position) {
  GetTransform().SetPosition(position);
  if (ParticleComponent* effect = particleComponent.Get()) {
    // The transform has already moved, so the effect gets the new position together with the
    // object's own rotation.
    effect->InitEffectInfo(GetTransform().Position(), GetTransform().Rotation(), 1.f, true);
    effect->Play();
  }
}

void UnitEffectItem::Recycle() {
  if (ParticleComponent* effect = particleComponent.Get()) effect->ClearParticles();
  MonoReferenceObject::Recycle();
}

void UnitEffectItem::Describe(engine::TypeBuilder<UnitEffectItem>& t) {
  t.Base<MonoReferenceObject>();
}

}  // namespace EasyBattleSystem
