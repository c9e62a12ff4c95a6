/*
 * Stores the value first and then calls OnLocalize, because the Localize reads the values back
 * through Fill during that call.
 */
#include "engine/l10n/LocalizeParams.h"

#include "engine/l10n/Localize.h"

namespace engine::l10n {

void LocalizeParams::SetParameter(const std::string& name, std::string value) {
  values_.insert_or_assign(name, std::move(value));
  if (const Ref<Localize> localize = GetComponent<Localize>()) localize->OnLocalize();
}

void LocalizeParams::Describe(TypeBuilder<LocalizeParams>& t) { t.Field("parameters", &LocalizeParams::values_); }

}  // namespace engine::l10n
