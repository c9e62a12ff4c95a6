/*
 * Raises one animator trigger after clearing those still pending, so a trigger the state machine
 * has not consumed yet does not fire on top of the new one.
 */
#include "game/battle/AnimatorSetter.h"

#include "engine/animation/Animator.h"

namespace EasyBattleSystem {

void AnimatorSetter::SmartSetTrigger(engine::Animator* animator, std::string_view trigger) {
  if (!animator || trigger.empty()) return;
  // The reset has to come first; the other way round it would clear the trigger just set.
  ResetAllActiveTriggers(animator);
  animator->SetTrigger(trigger);
}

void AnimatorSetter::ResetAllActiveTriggers(engine::Animator* animator) {
  if (!animator || !animator->IsActiveAndEnabled()) return;
  for (const engine::AnimatorParameter& parameter : animator->Parameters()) {
    if (parameter.type == engine::AnimatorParameterType::Trigger && animator->IsTriggerSet(parameter.name))
      animator->ResetTrigger(parameter.name);
  }
}

}  // namespace EasyBattleSystem
