#pragma once
// The framework's base component: present in the start scene so that the registry has it.

#include "engine/framework/FrameworkComponent.h"

namespace engine {

class BaseComponent : public FrameworkComponent {};

}  // namespace engine
