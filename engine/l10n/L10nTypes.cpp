/*
 * Gives the registry each component's name with its Describe function, which lists the fields and
 * methods under string names.
 */
#include "engine/l10n/L10nTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/l10n/Localize.h"
#include "engine/l10n/LocalizeParams.h"

namespace engine::l10n {

void RegisterL10nTypes(TypeRegistry& registry) {
  registry.Component<Localize>("Localize", &Localize::Describe);
  registry.Component<LocalizeParams>("LocalizeParams", &LocalizeParams::Describe);
}

}  // namespace engine::l10n
