/*
 * Drives a unit's BloodBar and keeps it turned along the camera's view. Init places the view and
 * shows the bar, the setters pass HP, rage and sprites on, and Recycle hides it and returns the
 * view to its pool. Follow saves work in two stages: it keeps the look made from the camera's
 * rotation, and skips the write when the bar already holds the result.
 */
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
  // Needed on reuse, since Recycle leaves the bar's object inactive.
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
  // Comes after both assignments so that the text is made from the new pair of values.
  bar->ChangeHpText();
}

void UIUnitBloodView::SetAnger(AngerAddType type, float power, float maxPower) {
  if (BloodBar* bar = bloodBar.Get()) bar->SetAnger(type, power, maxPower);
}

void UIUnitBloodView::Follow() {
  BloodBar* bar = bloodBar.Get();
  const engine::Camera* camera = camera_.Get();
  if (!bar || !camera) return;
  const auto same = [](const engine::Quaternion& a, const engine::Quaternion& b) {
    // Compares bits, not values: 0.0 and -0.0 count as different, which costs one extra write but
    // never skips a needed one.
    return std::memcmp(&a, &b, sizeof a) == 0;
  };
  // What SetForward(camera forward) writes, made once per camera rotation (the forward is the
  // rotation's image of +z).
  const engine::Quaternion cameraRotation = camera->GetTransform().Rotation();
  // hasLook_ forces the first pass, when no camera rotation has been stored to compare with.
  if (!hasLook_ || !same(cameraRotation, lastCameraRotation_)) {
    lastLook_ = engine::Quaternion::LookRotation(cameraRotation * engine::Vector3::Forward(), engine::Vector3::Up());
    lastCameraRotation_ = cameraRotation;
    hasLook_ = true;
  }
  engine::Transform& t = bar->GetTransform();
  const engine::Ref<engine::Transform> parentRef = t.Parent();
  const engine::Transform* parent = parentRef.Get();
  // Without a parent the world rotation equals the local one, so the identity stands in.
  const engine::Quaternion parentRotation = parent ? parent->Rotation() : engine::Quaternion::Identity();
  // SetRotation depends on the look and the parent's rotation only, and writing the bits already
  // stored changes nothing.
  if (hasWritten_ && parent == lastParent_ && same(parentRotation, lastParentRotation_) &&
      same(lastLook_, lastLookWritten_) && same(t.LocalRotation(), lastLocal_))
    return;
  // Reached when the look, the parent or its rotation changed, or when other code altered the
  // bar's local rotation since the last write.
  t.SetRotation(lastLook_);
  // Kept for comparison only; nothing is read through this pointer, so it may outlive the parent.
  lastParent_ = parent;
  lastParentRotation_ = parentRotation;
  lastLookWritten_ = lastLook_;
  // Read back after the write, because the next call compares with the stored local rotation, not
  // with the world rotation passed in.
  lastLocal_ = t.LocalRotation();
  hasWritten_ = true;
}

void UIUnitBloodView::Recycle() {
  if (BloodBar* bar = bloodBar.Get()) bar->GetSceneObject().SetActive(false);
  isActivated = false;
  engine::Transform& self = GetTransform();
  self.SetParent(engine::Ref<engine::Transform>());
  self.SetPosition(RecyclePosition);
  // Last, so that the pool takes back a view that is already hidden, detached and moved away.
  MonoReferenceObject::Recycle();
}

void UIUnitBloodView::Describe(engine::TypeBuilder<UIUnitBloodView>& t) {
  t.Base<MonoReferenceObject>();
  t.Field("bloodBar", &UIUnitBloodView::bloodBar);
  t.Field("isActivated", &UIUnitBloodView::isActivated);
}
