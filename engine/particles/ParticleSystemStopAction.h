#pragma once

namespace engine {

// What a particle system does once it has stopped (nothing emitting and no particle left):
// nothing, deactivate its object, destroy its object, or raise its Stopped event and call
// "OnParticleSystemStopped" on the object's components that have it.
enum class ParticleSystemStopAction { None, Disable, Destroy, Callback };

}  // namespace engine
