#pragma once

namespace engine {

class TypeRegistry;

// ParticleSystem (fields "main", "emission", "stopAction"), its modules and enums.
void RegisterParticlesTypes(TypeRegistry& registry);

}  // namespace engine
