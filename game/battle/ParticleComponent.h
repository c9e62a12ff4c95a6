#pragma once
// A pooled particle effect: placed, played, and hidden (and handed back to its pool when asked)
// once its particle system has stopped.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "game/shell/MonoReferenceObject.h"

namespace EasyBattleSystem {

class ParticleComponent : public MonoReferenceObject {
 public:
  // The first particle system among the children (inactive ones too).
  engine::Ref<engine::ParticleSystem> particle;
  // Every trail renderer among the children (inactive ones too).
  std::vector<engine::Ref<engine::TrailRenderer>> trails;
  // A started particle system is being watched.
  bool isActive = false;
  // Back to the pool when stopped.
  bool canRecycle = false;
  // The local scale when the object woke.
  engine::Vector3 orginScale{1.f, 1.f, 1.f};  // [sic]

  // World position, rotation (an identity rotation keeps the current one), scale orginScale *
  // scaleRate, auto-return, then the object activated.
  void InitEffectInfo(engine::Vector3 position, engine::Quaternion rotation, float scaleRate, bool autoRecycle);
  // Clears, activates, enables the trails and plays the particle system.
  void Play();
  // Clears and disables the trails; stops the particle system.
  void ClearParticles();
  // Hides the object; back to the pool when canRecycle.
  void Recycle() override;

  static void Describe(engine::TypeBuilder<ParticleComponent>& t);

 protected:
  void Wake() override;
  void Update() override;

 private:
  void FindParts();
};

}  // namespace EasyBattleSystem
