#pragma once
// A pooled effect placed at a point; its object carries a ParticleComponent.

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Vector3.h"
#include "game/battle/ParticleComponent.h"
#include "game/shell/MonoReferenceObject.h"

namespace EasyBattleSystem {

class UnitEffectItem : public MonoReferenceObject {
 public:
  engine::Ref<ParticleComponent> particleComponent;

  // Moves to `position`, places the effect there with its own rotation, scale 1, auto-return, plays.
  void Init(int uniqueId, engine::Vector3 position);
  // Clears the particles, then back to the pool.
  void Recycle() override;

  static void Describe(engine::TypeBuilder<UnitEffectItem>& t);

 protected:
  void Wake() override;
};

}  // namespace EasyBattleSystem
