#include "game/battle/UIUnitBloodView.h"

#include <cstdint>
#include <cstring>

#include "engine/scene/SceneObject.h"

void UIUnitBloodView::Init(FixedPoint64 hp, FixedPoint64 originHp, FixedPoint64 originRage, float sizeY, float scale) {
  engine::Transform& self = GetTransform();
  self.SetLocalPosition({0.f, sizeY, 0.f});
  self.SetLocalScale({scale, scale, scale});
  if (BloodBar* bar = bloodBar.Get()) {
    bar->Init(hp, originHp);
    bar->InitAnger(0.f, static_cast<float>(static_cast<std::int64_t>(originRage)));
  }
  isActivated = true;
  if (BloodBar* bar = bloodBar.Get()) bar->GetSceneObject().SetActive(true);
}

void UIUnitBloodView::SetProgressSprite(engine::Ref<engine::Sprite> bgSprite, engine::Ref<engine::Sprite> sprite) {
  if (BloodBar* bar = bloodBar.Get()) bar->SetProgressSprite(std::move(bgSprite), std::move(sprite));
}

void UIUnitBloodView::SetHpState(bool show) {
  BloodBar* bar = bloodBar.Get();
  if (bar && bar->GetSceneObject().ActiveSelf() != show) bar->GetSceneObject().SetActive(show);
}

void UIUnitBloodView::SetHp(FixedPoint64 hp, FixedPoint64 maxHp) {
  BloodBar* bar = bloodBar.Get();
  if (!bar) return;
  bar->totalHp = maxHp;
  bar->curHp = hp;
  bar->ChangeHpText();
}

void UIUnitBloodView::SetAnger(AngerAddType type, float power, float maxPower) {
  if (BloodBar* bar = bloodBar.Get()) bar->SetAnger(type, power, maxPower);
}

void UIUnitBloodView::Follow() {
  BloodBar* bar = bloodBar.Get();
  const engine::Camera* camera = camera_.Get();
  if (!bar || !camera) return;
  const engine::Vector3 forward = camera->GetTransform().Forward();
  // What SetForward(forward) writes, made once per camera direction.
  if (!hasLook_ || std::memcmp(&forward, &lastForward_, sizeof forward) != 0) {
    lastLook_ = engine::Quaternion::LookRotation(forward, engine::Vector3::Up());
    lastForward_ = forward;
    hasLook_ = true;
  }
  bar->GetTransform().SetRotation(lastLook_);
}

void UIUnitBloodView::Recycle() {
  if (BloodBar* bar = bloodBar.Get()) bar->GetSceneObject().SetActive(false);
  isActivated = false;
  engine::Transform& self = GetTransform();
  self.SetParent(engine::Ref<engine::Transform>());
  self.SetPosition(RecyclePosition);
  MonoReferenceObject::Recycle();
}

void UIUnitBloodView::Describe(engine::TypeBuilder<UIUnitBloodView>& t) {
  t.Base<MonoReferenceObject>();
  t.Field("bloodBar", &UIUnitBloodView::bloodBar);
  t.Field("isActivated", &UIUnitBloodView::isActivated);
}
