#pragma once
// Draws the mesh of its object with its materials.

#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {};

}  // namespace engine
