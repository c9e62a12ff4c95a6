#pragma once

namespace engine {
class TypeRegistry;
}

namespace engine::l10n {

// Registers Localize and LocalizeParams.
void RegisterL10nTypes(TypeRegistry& registry);

}  // namespace engine::l10n
