#pragma once
// The two head-up bars of a unit: HP as a fixed-point ratio shown by the horizontal scale of the
// fill, rage in floats shown by the fill amount of the rage fill, whose colour marks the full
// state. The images are set on the object template.

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Behaviour.h"
#include "engine/tasks/RoutineHost.h"  // completes Behaviour for derived constructors
#include "engine/ui/Image.h"
#include "fixedpoint/FixedPoint64.h"
#include "game/battle/AngerAddType.h"

class BloodBar : public engine::Behaviour {
 public:
  using FixedPoint64 = Drayfen::Math::FixedPoint::FixedPoint64;

  // A rage ratio at least this high counts as full.
  static constexpr float FullRageRatio = 0.99f;
  // Each hit given or taken adds this share of the rage bar.
  static constexpr float HitRageShare = 0.15f;
  static constexpr float HpTweenSeconds = 0.2f;
  static constexpr float RageTweenSeconds = 0.2f;
  static constexpr const char* SkillColour = "#6D0098";
  static constexpr const char* NoSkillColour = "#B61100";

  engine::Ref<engine::ui::Image> progressBg;
  // Its horizontal scale shows the HP ratio.
  engine::Ref<engine::ui::Image> progress;
  FixedPoint64 totalHp;
  FixedPoint64 curHp;
  // Its parent object is the whole rage bar.
  engine::Ref<engine::ui::Image> angerProgressBg;
  // Its fill amount shows the rage ratio, its colour the full state.
  engine::Ref<engine::ui::Image> angerProgress;
  // 0 hides the rage bar and freezes it.
  float totalAnger = 0.f;
  // The rage as shown (tweened).
  float curAnger = 0.f;
  // The rage bar is full.
  bool isSkill = false;

  // Stores both and sets the HP fill's scale to (1, 1, 1) at once.
  void Init(FixedPoint64 initHp, FixedPoint64 initTotalHp);
  void SetProgressSprite(engine::Ref<engine::Sprite> bgSprite, engine::Ref<engine::Sprite> sprite);
  // Stores both, then ChangeHpText().
  void SetHp(FixedPoint64 newHp, FixedPoint64 newTotalHp);
  // Nothing while curHp < 0; else tweens the HP fill's scale to (ratio, 1, 0) over 0.2 s, the
  // ratio 0 for a zero total. Every call starts a tween of its own.
  void ChangeHpText();
  // Stores both; the rage bar shows only for a maximum other than 0; then ChangeAngerText().
  void InitAnger(float initAnger, float initTotalAnger);
  // Nothing while totalAnger is 0; else animates to the new rage of the change.
  void SetAnger(AngerAddType type, float power, float maxPower);
  // The rage a change leads to; All also takes `max` as the new maximum.
  float GetAngerPrgressProgress(AngerAddType type, float power, float max);  // [sic]
  // Nothing while curHp <= 0; else tweens curAnger to `target` over 0.2 s (linear), showing
  // every step.
  void ChangeAnger(float target);
  // Shows the ratio curAnger / totalAnger (1 from 0.99 on) and switches the full state, painting
  // the fill before the state changes.
  void ChangeAngerText();
  void SetSkillState(bool skill);
  // The rage fill's colour from the current isSkill.
  void FlushAngerSprite();

  static void Describe(engine::TypeBuilder<BloodBar>& t);
};
