#pragma once

#include "engine/core/TypeRegistry.h"

// Registers the shell's components: the client and its components, the loader, the dialog
// base and the pooled-object base.
void RegisterShellTypes(engine::TypeRegistry& registry);
