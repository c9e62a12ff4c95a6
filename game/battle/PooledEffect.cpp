/*
 * Connects the pool with ParticleComponent in one call that yields a playing effect.
 */
#include "game/battle/PooledEffect.h"

#include "game/battle/ParticleComponent.h"
#include "game/shell/MonoReferencePoolManager.h"

namespace EasyBattleSystem {

engine::Ref<ParticleComponent> PlayPooledEffect(const std::string& name, engine::Vector3 position,
                                                engine::Quaternion rotation) {
  engine::Ref<ParticleComponent> effect = MonoReferencePoolManager::Instance().Acquire<ParticleComponent>(name);
  if (ParticleComponent* e = effect.Get()) {
    // Placement comes before Play, whose trail clearing then also removes any streak from the old
    // position to the new one.
    e->InitEffectInfo(position, rotation, 1.f, true);
    e->Play();
  }
  return effect;
}

}  // namespace EasyBattleSystem
