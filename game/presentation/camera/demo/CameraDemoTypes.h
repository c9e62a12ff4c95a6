#pragma once

namespace engine {
class TypeRegistry;
}

// The camera demo scripts, registered for scenes and prefabs.
void RegisterCameraDemoTypes(engine::TypeRegistry& registry);
