#pragma once

namespace engine {
class TypeRegistry;
}

// The battle's components and enumerations.
void RegisterBattleTypes(engine::TypeRegistry& registry);
