/*
 * Drives a unit model's animator and skin. Init hands the caller's callbacks to the AnimationAgent
 * and switches the animator on; Recycle undoes this before the base class takes the model back.
 * The PlayAnimation overloads set the speed and then go through the private SetTrigger, while
 * SmartSetTrigger goes through AnimatorSetter. Without an animator these calls do nothing, or
 * return false or 0.
 */
#include "game/battle/UnitComponent.h"

#include "game/battle/AnimatorSetter.h"

void UnitComponent::Init(std::string resetKey, EasyBattleSystem::AnimationAgent::Callback attackCallBack,
                         EasyBattleSystem::AnimationAgent::Callback audioCallBack) {
  resetIdleKey = std::move(resetKey);
  if (engine::Animator* anim = animator.Get()) {
    animationAgent = anim->GetComponent<EasyBattleSystem::AnimationAgent>();
    if (EasyBattleSystem::AnimationAgent* agent = animationAgent.Get())
      agent->Init(std::move(attackCallBack), std::move(audioCallBack));
    anim->SetEnabled(true);
  }
  // A body set on the template wins; a model without children keeps an empty transBody.
  if (!transBody && GetTransform().ChildCount() > 0) transBody = engine::MakeRef(GetTransform().GetChild(0));
}

void UnitComponent::Recycle() {
  GetTransform().SetPosition(ParkPosition);
  if (engine::Animator* anim = animator.Get()) {
    // Callbacks are dropped before the model is pooled, so an animation event cannot reach the
    // unit that has given it up.
    if (EasyBattleSystem::AnimationAgent* agent = animationAgent.Get()) agent->Clear();
    SetTrigger(resetIdleKey);
    anim->SetEnabled(false);
  }
  MonoReferenceObject::Recycle();
}

void UnitComponent::ResetIdleAnimation() {
  SetTrigger(resetIdleKey);
}

void UnitComponent::SetMaterials(EmCampType emCampType) {
  // Any camp but Friend maps to 1; with a single material in the array such a unit keeps the skin
  // it already has.
  const std::size_t index = emCampType == EmCampType::Friend ? 0 : 1;
  engine::Renderer* skin = skinRenderer.Get();
  if (!skin || index >= materials.size()) return;
  skin->SetMaterial(materials[index]);
}

void UnitComponent::PlayAnimation(EmAnimatorParameters key, float speed) {
  engine::Animator* anim = animator.Get();
  if (!anim) return;
  anim->SetSpeed(speed);
  SetTrigger(EmAnimatorParametersName(key));
}

bool UnitComponent::PlayAnimation(const std::string& key, float speed) {
  engine::Animator* anim = animator.Get();
  if (!anim) return false;
  anim->SetSpeed(speed);
  SetTrigger(key);
  return true;
}

void UnitComponent::SmartSetTrigger(const std::string& key) {
  if (engine::Animator* anim = animator.Get()) EasyBattleSystem::AnimatorSetter::SmartSetTrigger(anim, key);
}

float UnitComponent::GetAnimationClipTime(const std::string& animName) const {
  const engine::Animator* anim = animator.Get();
  return anim ? anim->ClipLengthOrZero(animName) : 0.f;
}

void UnitComponent::PauseAnimation() {
  engine::Animator* anim = animator.Get();
  if (!anim) return;
  // Speed 0 holds the pose; the running speed, say 1.5, is kept for ResumeAnimation to put back.
  animationSpeed = anim->Speed();
  anim->SetSpeed(0.f);
}

void UnitComponent::ResumeAnimation() {
  if (engine::Animator* anim = animator.Get()) anim->SetSpeed(animationSpeed);
}

void UnitComponent::SetTrigger(std::string_view key) {
  engine::Animator* anim = animator.Get();
  // An empty key sets nothing, which covers Recycle and ResetIdleAnimation before Init has
  // supplied a reset key.
  if (anim && !key.empty()) anim->SetTrigger(key);
}

void UnitComponent::Describe(engine::TypeBuilder<UnitComponent>& t) {
  t.Base<MonoReferenceObject>();
  t.Field("animator", &UnitComponent::animator);
  t.Field("skinRenderer", &UnitComponent::skinRenderer);
  t.Field("materials", &UnitComponent::materials);
  t.Field("bulletHolderNode", &UnitComponent::bulletHolderNode);
  t.Field("transBody", &UnitComponent::transBody);
}
