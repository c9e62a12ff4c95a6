#pragma once
// Demo of the ground height: three buttons choose 0, 10 or 20, and in every frame the touch
// camera's ground height (and the grid drawn at it) closes 5 % of the gap.

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "game/presentation/camera/CameraBase.h"

class TestChangeGroundHeight : public engine::Behaviour {
 public:
  engine::Ref<Camkit::Cameras::CameraBase> cb;
  engine::Ref<engine::Transform> transparentGrid;
  engine::Ref<engine::ui::Button> level1Btn;
  engine::Ref<engine::ui::Button> level2Btn;
  engine::Ref<engine::ui::Button> level3Btn;
  float targetGroundHeight = 0.0f;
  float groundHeight = 0.0f;

  void ChangeLevel(int v) { targetGroundHeight = static_cast<float>(v); }

 protected:
  void Start() override;
  void Update() override;
};
