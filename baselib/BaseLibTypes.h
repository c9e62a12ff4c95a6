#pragma once

namespace engine {
class TypeRegistry;
}

namespace Com::Qarn::AppBase {

// Registers the base library's components with the engine's type registry.
void RegisterBaseLibTypes(engine::TypeRegistry& registry);

}  // namespace Com::Qarn::AppBase
