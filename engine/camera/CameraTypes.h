#pragma once

namespace engine {

class TypeRegistry;

// The Camera component.
void RegisterCameraTypes(TypeRegistry& registry);

}  // namespace engine
