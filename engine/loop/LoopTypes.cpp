/*
 * Registers the Timing enum with a type registry, pairing each listed value with its name.
 */
#include "engine/loop/LoopTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/tasks/Timing.h"

namespace engine {

void RegisterLoopTypes(TypeRegistry& registry) {
  // The pairs are written by hand, so a new Timing value needs its own entry here.
  registry.Enum<Timing>("Timing", {{"FixedUpdate", Timing::FixedUpdate},
                                   {"Update", Timing::Update},
                                   {"Routines", Timing::Routines},
                                   {"LateUpdate", Timing::LateUpdate},
                                   {"EndOfFrame", Timing::EndOfFrame}});
}

}  // namespace engine
