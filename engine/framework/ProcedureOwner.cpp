/*
 * Hands the configured procedures to a container as one machine and keeps only a weak handle to
 * it. Configure stores the list and entrance, Launch checks them before building, and Shutdown
 * destroys the machine through the remembered container. The handle stays set after the machine is
 * destroyed, so a second Launch is refused.
 */
#include "engine/framework/ProcedureOwner.h"

#include <utility>

#include "engine/log/Debug.h"

namespace engine {

void ProcedureOwner::Configure(std::vector<std::unique_ptr<ProcedureBase>> procedures, std::type_index entrance) {
  if (IsLaunched()) {
    Debug::LogError("Procedures cannot be configured once the procedure machine is built");
    return;
  }
  procedures_ = std::move(procedures);
  entrance_ = entrance;
}

bool ProcedureOwner::Launch(fsm::FsmContainer& container) {
  if (IsLaunched()) {
    Debug::LogError("The procedure machine is already built");
    return false;
  }
  if (!entrance_ || procedures_.empty()) {
    Debug::LogError("No procedures configured; the procedure machine is not built");
    return false;
  }
  bool found = false;
  for (const auto& p : procedures_) {
    // Skipped because typeid needs an object; CreateFsm rejects a null entry by throwing.
    if (!p) continue;
    const auto& procedure = *p;
    if (std::type_index(typeid(procedure)) == *entrance_) found = true;
  }
  if (!found) {
    Debug::LogError("The entrance procedure " + fsm::detail::TypeName(*entrance_) +
                    " is not among the configured procedures; the procedure machine is not built");
    return false;
  }
  container_ = &container;
  // The handle is assigned only after every OnInit has run, so CurrentProcedure() is null inside
  // those hooks.
  machine_ = container.CreateFsm<ProcedureOwner>(kMachineName, *this, std::move(procedures_));
  procedures_.clear();
  // Get() is null if an OnInit hook destroyed the machine; the entrance is then not started.
  if (ProcedureFsm* m = machine_.Get()) m->Start(*entrance_);
  return true;
}

ProcedureOwner::~ProcedureOwner() { Shutdown(); }

void ProcedureOwner::Shutdown() {
  // A live machine means its container is alive: a container destroys its machines when it goes.
  if (machine_.IsAlive() && container_) container_->DestroyFsm(machine_);
}

ProcedureBase* ProcedureOwner::CurrentProcedure() const {
  ProcedureFsm* m = machine_.Get();
  return m ? m->CurrentState() : nullptr;
}

}  // namespace engine
