/*
 * Drives the HP and rage bars of a unit. HP goes from SetHp straight into a scale tween. A rage
 * change takes three steps: GetAngerPrgressProgress works out the target, ChangeAnger tweens
 * curAnger towards it, and each tween step calls ChangeAngerText to redraw the fill and update
 * isSkill. InitAnger has to come before SetAnger, which does nothing while totalAnger is still 0.
 */
#include "game/battle/BloodBar.h"

#include <algorithm>

#include "engine/math/Color.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenApi.h"

void BloodBar::Init(FixedPoint64 initHp, FixedPoint64 initTotalHp) {
  curHp = initHp;
  totalHp = initTotalHp;
  if (engine::ui::Image* fill = progress.Get()) fill->GetTransform().SetLocalScale(engine::Vector3::One());
}

void BloodBar::SetProgressSprite(engine::Ref<engine::Sprite> bgSprite, engine::Ref<engine::Sprite> sprite) {
  if (engine::ui::Image* bg = progressBg.Get()) bg->sprite = std::move(bgSprite);
  if (engine::ui::Image* fill = progress.Get()) fill->sprite = std::move(sprite);
}

void BloodBar::SetHp(FixedPoint64 newHp, FixedPoint64 newTotalHp) {
  curHp = newHp;
  totalHp = newTotalHp;
  ChangeHpText();
}

void BloodBar::ChangeHpText() {
  if (curHp < FixedPoint64(0)) return;
  // 30 of 120 HP gives 0.25; the zero test keeps the fixed-point division from getting a zero
  // divisor.
  const float ratio = totalHp == FixedPoint64(0) ? 0.f : (curHp / totalHp).AsFloat();
  engine::ui::Image* fill = progress.Get();
  if (!fill) return;
  engine::tween::Scale(fill->GetTransform(), engine::Vector3{ratio, 1.f, 0.f}, HpTweenSeconds);
}

void BloodBar::InitAnger(float initAnger, float initTotalAnger) {
  curAnger = initAnger;
  totalAnger = initTotalAnger;
  if (engine::ui::Image* bg = angerProgressBg.Get()) {
    if (engine::Ref<engine::Transform> bar = bg->GetTransform().Parent())
      bar->GetSceneObject().SetActive(totalAnger != 0.f);
  }
  ChangeAngerText();
}

void BloodBar::SetAnger(AngerAddType type, float power, float maxPower) {
  if (totalAnger == 0.f) return;
  ChangeAnger(GetAngerPrgressProgress(type, power, maxPower));
}

float BloodBar::GetAngerPrgressProgress(AngerAddType type, float power, float max) {
  switch (type) {
    case AngerAddType::Attack:
    case AngerAddType::Attacked:
      // With a maximum of 100, a hit at 40 leads to 40 + 0.15 * 100 = 55, and one at 90 is cut
      // from 105 to 100. The power and max arguments play no part here.
      return std::max(0.f, std::min(totalAnger, curAnger + HitRageShare * totalAnger));
    case AngerAddType::Release:
      // A release empties the bar only from the full state; otherwise the target equals the
      // present value.
      return isSkill ? 0.f : curAnger;
    case AngerAddType::All:
      totalAnger = max;
      return power;
    case AngerAddType::None:
    case AngerAddType::Time:
      break;
  }
  return curAnger;
}

void BloodBar::ChangeAnger(float target) {
  if (curHp <= FixedPoint64(0)) return;
  // The lambdas hold this, so the tween is linked to the component.
  engine::tween::To([this] { return curAnger; }, [this](float v) { curAnger = v; }, target, RageTweenSeconds)
      .Ease(engine::tween::Ease::Linear)
      .LinkTo(*this)
      .OnUpdate([this] { ChangeAngerText(); })
      .OnComplete([this] { ChangeAngerText(); });
}

void BloodBar::ChangeAngerText() {
  float x = curAnger / totalAnger;
  // 99 of 100 already counts as full and is drawn as 1.
  if (x >= FullRageRatio) {
    if (!isSkill) FlushAngerSprite();
    isSkill = true;
    x = 1.f;
  } else {
    if (isSkill) FlushAngerSprite();
    isSkill = false;
  }
  if (engine::ui::Image* fill = angerProgress.Get()) fill->SetFillAmount(x);
}

void BloodBar::SetSkillState(bool skill) {
  if (skill == isSkill) return;
  FlushAngerSprite();
  isSkill = skill;
}

void BloodBar::FlushAngerSprite() {
  engine::ui::Image* fill = angerProgress.Get();
  if (!fill) return;
  // A colour string that does not parse leaves the fill's colour as it was.
  if (const auto colour = engine::Color::FromHtml(isSkill ? SkillColour : NoSkillColour)) fill->color = *colour;
}

// The two HP values are not described here; Init and SetHp supply them.
void BloodBar::Describe(engine::TypeBuilder<BloodBar>& t) {
  t.Base<engine::Behaviour>();
  t.Field("progressBg", &BloodBar::progressBg);
  t.Field("progress", &BloodBar::progress);
  t.Field("angerProgressBg", &BloodBar::angerProgressBg);
  t.Field("angerProgress", &BloodBar::angerProgress);
  t.Field("totalAnger", &BloodBar::totalAnger);
  t.Field("curAnger", &BloodBar::curAnger);
  t.Field("isSkill", &BloodBar::isSkill);
}
