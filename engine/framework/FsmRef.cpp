/*
 * Turns a failed handle access into a MissingObjectError; the link outlives its machine, so the
 * message can still name it.
 */
#include "engine/framework/FsmRef.h"

#include "engine/core/MissingObjectError.h"

namespace engine::fsm::detail {

void ThrowMissingFsm(const FsmLink* link) {
  if (!link) throw MissingObjectError("The state machine reference is not set");
  throw MissingObjectError("The state machine '" + link->name + "' has been destroyed but is still being accessed");
}

}  // namespace engine::fsm::detail
