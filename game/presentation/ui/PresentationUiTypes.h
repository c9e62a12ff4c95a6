#pragma once

#include "engine/core/TypeRegistry.h"

// Registers the UI widgets and the toast dialog.
void RegisterPresentationUiTypes(engine::TypeRegistry& registry);
