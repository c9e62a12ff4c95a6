#pragma once
// Engine objects as tween targets and links: identified by instance id, alive while the object
// lives and is not pending destroy.

#include <functional>

#include "engine/core/Object.h"
#include "engine/tween/TweenTarget.h"

namespace engine::tween {

// Alive while `object` lives and no destroy is pending; holds the object weakly.
std::function<bool()> AliveCheckOf(const Object& object);
TweenTarget TargetOf(const Object& object);

}  // namespace engine::tween
