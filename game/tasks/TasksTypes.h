#pragma once

#include "engine/core/TypeRegistry.h"

// Registers the task, condition and exploration views and their enumerations.
void RegisterTasksTypes(engine::TypeRegistry& registry);
