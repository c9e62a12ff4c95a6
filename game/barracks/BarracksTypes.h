#pragma once

namespace engine {
class TypeRegistry;
}

// The unit card, codex, attribute and merge preview widgets.
void RegisterBarracksTypes(engine::TypeRegistry& registry);
