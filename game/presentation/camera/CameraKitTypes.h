#pragma once

#include "engine/core/TypeRegistry.h"

// Registers the touch cameras, their boundaries, input layer and action button with their
// fields, so that scenes and prefabs can place and set them.
void RegisterCameraKitTypes(engine::TypeRegistry& registry);
