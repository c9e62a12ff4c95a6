/*
 * Turns engine objects into tween targets: the instance id plus a check that looks the object up
 * through a Ref.
 */
#include "engine/tween/ObjectTarget.h"

#include "engine/core/Ref.h"

namespace engine::tween {

std::function<bool()> AliveCheckOf(const Object& object) {
  return [ref = Ref<Object>(const_cast<Object*>(&object))] {
    const Object* o = ref.Get();
    return o != nullptr && !o->IsDestroyPending();
  };
}

TweenTarget TargetOf(const Object& object) { return {object.Id(), AliveCheckOf(object)}; }

}  // namespace engine::tween
