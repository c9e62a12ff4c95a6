#pragma once
// The pooled head-up view of one unit in battle: holds its BloodBar, sits above the unit's origin
// and keeps the bar parallel to the screen.

#include "engine/camera/Camera.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/Sprite.h"
#include "fixedpoint/FixedPoint64.h"
#include "game/battle/AngerAddType.h"
#include "game/battle/BloodBar.h"
#include "game/shell/MonoReferenceObject.h"

class UIUnitBloodView : public MonoReferenceObject {
 public:
  using FixedPoint64 = Drayfen::Math::FixedPoint::FixedPoint64;

  // Where a recycled view waits.
  static constexpr engine::Vector3 RecyclePosition{0.f, -9999.f, 0.f};

  // Set on the template.
  engine::Ref<BloodBar> bloodBar;
  // Between Init and Recycle.
  bool isActivated = false;

  // The camera the bar faces.
  engine::Ref<engine::Camera> Camera() const { return camera_; }
  void SetCamera(engine::Ref<engine::Camera> value) { camera_ = std::move(value); }

  // Placed at (0, sizeY, 0) with a uniform scale; the bar gets the HP and the whole part of the
  // maximum rage (rounded down), and shows.
  void Init(FixedPoint64 hp, FixedPoint64 originHp, FixedPoint64 originRage, float sizeY, float scale);
  void SetProgressSprite(engine::Ref<engine::Sprite> bgSprite, engine::Ref<engine::Sprite> sprite);
  // Shows or hides the bar.
  void SetHpState(bool show);
  void SetHp(FixedPoint64 hp, FixedPoint64 maxHp);
  void SetAnger(AngerAddType type, float power, float maxPower);
  // The bar's forward := the camera's forward (nothing without either).
  void Follow();
  bool GetActivated() const { return isActivated; }
  // Hidden, inactive, without parent at (0, -9999, 0), back to its pool.
  void Recycle() override;

  static void Describe(engine::TypeBuilder<UIUnitBloodView>& t);

 private:
  engine::Ref<engine::Camera> camera_;
  // The bar's world rotation for the camera rotation last seen (the camera rarely turns).
  engine::Quaternion lastCameraRotation_;
  engine::Quaternion lastLook_;
  bool hasLook_ = false;
  // What the bar's rotation was last set from and left at: the write is skipped while its
  // parent's world rotation, the look and the stored local rotation keep their bits.
  const engine::Transform* lastParent_ = nullptr;
  engine::Quaternion lastParentRotation_;
  engine::Quaternion lastLookWritten_;
  engine::Quaternion lastLocal_;
  bool hasWritten_ = false;
};
