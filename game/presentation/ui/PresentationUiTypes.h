#pragma once

#include "engine/core/TypeRegistry.h"

// Registers the UI widgets, the toast and the settings dialog.
void RegisterPresentationUiTypes(engine::TypeRegistry& registry);
