/*
 * Describes the framework components to the type registry, each under its class name and with its
 * direct base, which links them up to Behaviour.
 */
#include "engine/framework/FrameworkTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/framework/BaseComponent.h"
#include "engine/framework/FsmComponent.h"
#include "engine/framework/ProcedureComponent.h"

namespace engine {

void RegisterFrameworkTypes(TypeRegistry& registry) {
  // Goes in ahead of the three components below, which name it as their base.
  registry.Component<FrameworkComponent>("FrameworkComponent",
                                         [](TypeBuilder<FrameworkComponent>& t) { t.Base<Behaviour>(); });
  registry.Component<BaseComponent>("BaseComponent", [](TypeBuilder<BaseComponent>& t) { t.Base<FrameworkComponent>(); });
  registry.Component<FsmComponent>("FsmComponent", [](TypeBuilder<FsmComponent>& t) { t.Base<FrameworkComponent>(); });
  registry.Component<ProcedureComponent>("ProcedureComponent",
                                         [](TypeBuilder<ProcedureComponent>& t) { t.Base<FrameworkComponent>(); });
}

}  // namespace engine
