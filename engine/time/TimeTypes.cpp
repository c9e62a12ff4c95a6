/*
 * Registers the two TimeBase values with the type registry under the names Scaled and Unscaled.
 */
#include "engine/time/TimeTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/tasks/TimeBase.h"

namespace engine {

void RegisterTimeTypes(TypeRegistry& registry) {
  registry.Enum<TimeBase>("TimeBase", {{"Scaled", TimeBase::Scaled}, {"Unscaled", TimeBase::Unscaled}});
}

}  // namespace engine
