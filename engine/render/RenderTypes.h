#pragma once

namespace engine {

class TypeRegistry;

// The renderers (mesh, skinned, sprite, trail), TextMesh, GpuAnimationPlayer and the texture
// wrap modes.
void RegisterRenderTypes(TypeRegistry& registry);

}  // namespace engine
