#pragma once
// The pooled model of a unit: animator, skin and camp materials, the node projectiles start
// from, the body. Parked far outside the scene while pooled, with its animator off.

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Transform.h"
#include "game/battle/AnimationAgent.h"
#include "game/battle/EmAnimatorParameters.h"
#include "game/level/EmCampType.h"
#include "game/shell/MonoReferenceObject.h"

class UnitComponent : public MonoReferenceObject {
 public:
  // Where a pooled model waits.
  static constexpr engine::Vector3 ParkPosition{-9999.f, -9999.f, -9999.f};

  // Set on the template.
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::Renderer> skinRenderer;
  // [0] the player's camp, [1] the enemy's.
  std::vector<engine::Ref<engine::Material>> materials;
  engine::Ref<engine::Transform> bulletHolderNode;
  // The body; the model's first child when the template leaves it empty.
  engine::Ref<engine::Transform> transBody;

  engine::Ref<EasyBattleSystem::AnimationAgent> animationAgent;
  std::string currentAnimation;
  // The animator speed saved by PauseAnimation.
  float animationSpeed = 1.f;
  // The trigger that returns the model to rest.
  std::string resetIdleKey;

  // resetIdleKey = resetKey; with an animator: its AnimationAgent gets both callbacks and the
  // animator is enabled; an empty transBody becomes the first child.
  void Init(std::string resetKey, EasyBattleSystem::AnimationAgent::Callback attackCallBack,
            EasyBattleSystem::AnimationAgent::Callback audioCallBack);
  // Parks the model; with an animator: callbacks cleared, reset trigger set, animator disabled;
  // back to the pool.
  void Recycle() override;
  // Sets the trigger resetIdleKey.
  void ResetIdleAnimation();
  // Skin material 0 for Friend, 1 otherwise, when the array holds that index.
  void SetMaterials(EmCampType emCampType);
  // With an animator: speed, then the trigger named after the value.
  void PlayAnimation(EmAnimatorParameters key, float speed);
  // False without animator; else speed, trigger `key`, true.
  bool PlayAnimation(const std::string& key, float speed);
  // With an animator: every pending trigger reset, then `key`.
  void SmartSetTrigger(const std::string& key);
  // Length of the controller's first clip named exactly `animName`; 0 without animator or clip.
  float GetAnimationClipTime(const std::string& animName) const;
  void PauseAnimation();
  void ResumeAnimation();

  static void Describe(engine::TypeBuilder<UnitComponent>& t);

 private:
  void SetTrigger(std::string_view key);
};

namespace EasyBattleSystem {
using ::UnitComponent;
}  // namespace EasyBattleSystem
