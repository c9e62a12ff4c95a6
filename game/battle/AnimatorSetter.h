#pragma once
// Sets an animator trigger cleanly: every pending trigger is reset first, so an animator never
// holds two.

#include <string_view>

namespace engine {
class Animator;
}

namespace EasyBattleSystem {

class AnimatorSetter {
 public:
  // Nothing for a null animator or an empty trigger; else ResetAllActiveTriggers, then the trigger.
  static void SmartSetTrigger(engine::Animator* animator, std::string_view trigger);
  // Nothing unless the animator is active and enabled; resets every trigger parameter set.
  static void ResetAllActiveTriggers(engine::Animator* animator);
};

}  // namespace EasyBattleSystem
