#pragma once

namespace engine {

class TypeRegistry;

// BaseComponent, FsmComponent and ProcedureComponent.
void RegisterFrameworkTypes(TypeRegistry& registry);

}  // namespace engine
