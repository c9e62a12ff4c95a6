/*
 * A waking component hands itself to the Registry by reference.
 */
#include "engine/framework/FrameworkComponent.h"

#include "engine/framework/Registry.h"

namespace engine {

void FrameworkComponent::Wake() { Registry::Register(*this); }

}  // namespace engine
