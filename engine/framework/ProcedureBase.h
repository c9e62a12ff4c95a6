#pragma once
// A start-up procedure: a state of the procedure machine, owned by the ProcedureOwner.

#include "engine/framework/Fsm.h"
#include "engine/framework/FsmState.h"

namespace engine {

class ProcedureOwner;

using ProcedureBase = fsm::FsmState<ProcedureOwner>;
using ProcedureFsm = fsm::Fsm<ProcedureOwner>;

}  // namespace engine
