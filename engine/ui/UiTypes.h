#pragma once

namespace engine {
class TypeRegistry;
}

namespace engine::ui {

// Every UI component with its serialized fields, and the UI enums and structs.
void RegisterUiTypes(TypeRegistry& registry);

}  // namespace engine::ui
