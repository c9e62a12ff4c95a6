/*
 * Makes Animator and its parameter kinds known to the type registry by name.
 */
#include "engine/animation/AnimationTypes.h"

#include "engine/animation/Animator.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

void RegisterAnimationTypes(TypeRegistry& registry) {
  registry.Enum<AnimatorParameterType>("AnimatorParameterType", {{"Trigger", AnimatorParameterType::Trigger},
                                                                 {"Bool", AnimatorParameterType::Bool},
                                                                 {"Int", AnimatorParameterType::Int},
                                                                 {"Float", AnimatorParameterType::Float}});
  registry.Component<Animator>("Animator", [](TypeBuilder<Animator>& t) {
    t.Base<Behaviour>();
    // Bound to the member itself, so a controller set through this field bypasses SetController;
    // Animator notices the change at its next Sync.
    t.Field("controller", &Animator::controller_);
    t.Field("speed", &Animator::speed_);
  });
}

}  // namespace engine
