#pragma once
// Base of the framework's components: registers itself in the Registry by its dynamic type when
// it wakes. Derived classes that override Wake call this one first.

#include "engine/scene/Behaviour.h"
#include "engine/tasks/RoutineHost.h"  // complete for the inline constructors of derived components

namespace engine {

class FrameworkComponent : public Behaviour {
 protected:
  FrameworkComponent() = default;
  void Wake() override;
};

}  // namespace engine
