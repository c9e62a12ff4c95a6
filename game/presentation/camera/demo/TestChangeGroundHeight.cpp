/*
 * Eases the camera's ground height towards a chosen level: the buttons write only the target, and
 * Update moves the height after it and passes it on.
 */
#include "game/presentation/camera/demo/TestChangeGroundHeight.h"

#include "engine/core/Delegate.h"
#include "engine/log/Debug.h"

void TestChangeGroundHeight::Start() {
  cb = GetComponent<Camkit::Cameras::CameraBase>();
  if (!cb) {
    engine::Debug::LogError("TestChangeGroundHeight: no touch camera on '" + GetSceneObject().Name() + "'");
    SetEnabled(false);
    return;
  }
  // Starting both at the camera's height keeps the view still until a level is chosen.
  targetGroundHeight = groundHeight = cb->groundHeight;
  const auto wire = [this](const engine::Ref<engine::ui::Button>& button, float height) {
    if (!button) return;
    // The handler holds a Ref instead of a bare this, so a click after the component is gone does
    // nothing.
    button->onClick.Add(engine::Delegate<void()>::FromCallable([self = engine::Ref<TestChangeGroundHeight>(this), height] {
      if (TestChangeGroundHeight* t = self.Get()) t->targetGroundHeight = height;
    }));
  };
  wire(level1Btn, 0.0f);
  wire(level2Btn, 10.0f);
  wire(level3Btn, 20.0f);
}

void TestChangeGroundHeight::Update() {
  Camkit::Cameras::CameraBase* camera = cb.Get();
  if (!camera) return;
  // From 0 towards 10 the steps give 0.5, then 0.975.
  groundHeight += (targetGroundHeight - groundHeight) * 0.05f;
  if (groundHeight == camera->groundHeight) return;
  camera->SetGroundHeight(groundHeight);
  if (engine::Transform* grid = transparentGrid.Get()) {
    const engine::Vector3 p = grid->Position();
    grid->SetPosition(engine::Vector3(p.x, groundHeight + 0.01f, p.z));
  }
}
