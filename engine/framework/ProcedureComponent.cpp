/*
 * Ties the procedure owner to the component's life: configuration is accepted until Start, which
 * launches the machine in the registered FsmComponent's container, and destruction shuts it down.
 */
#include "engine/framework/ProcedureComponent.h"

#include <utility>

#include "engine/framework/FsmComponent.h"
#include "engine/framework/Registry.h"
#include "engine/log/Debug.h"

namespace engine {

void ProcedureComponent::Configure(std::vector<std::unique_ptr<ProcedureBase>> procedures, std::type_index entrance) {
  if (started_) {
    Debug::LogError("ProcedureComponent '" + Name() + "': configure it before its Start; ignored");
    return;
  }
  owner_.Configure(std::move(procedures), entrance);
}

void ProcedureComponent::Start() {
  // Set before the lookup, so Configure is refused even when no FsmComponent was found.
  started_ = true;
  Ref<FsmComponent> fsm = Registry::Get<FsmComponent>();
  if (!fsm) {
    Debug::LogError("ProcedureComponent '" + Name() + "': no FsmComponent is registered; procedures not started");
    return;
  }
  owner_.Launch(fsm->Machines());
}

void ProcedureComponent::OnDestroyed() { owner_.Shutdown(); }

}  // namespace engine
