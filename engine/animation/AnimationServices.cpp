/*
 * Reaches the animation services through the current engine, or gives null without one.
 */
#include "engine/animation/AnimationServices.h"

#include "engine/loop/Engine.h"

namespace engine {

AnimationServices* AnimationServices::Current() {
  Engine* engine = Engine::Current();
  return engine ? &engine->GetAnimation() : nullptr;
}

}  // namespace engine
