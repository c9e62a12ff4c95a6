#pragma once
// A particle effect taken from the scene-object pool of its name, placed (scale 1) and played;
// it hides itself and goes back to the pool once it stops.

#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace EasyBattleSystem {

class ParticleComponent;

// Unset when the pool has no template of that name (the pool logs it).
engine::Ref<ParticleComponent> PlayPooledEffect(const std::string& name, engine::Vector3 position,
                                                engine::Quaternion rotation);

}  // namespace EasyBattleSystem
