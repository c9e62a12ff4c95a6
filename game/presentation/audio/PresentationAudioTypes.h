#pragma once

#include "engine/core/TypeRegistry.h"

// Registers the audio manager, the sound cue component and AudioType.
void RegisterPresentationAudioTypes(engine::TypeRegistry& registry);
