#pragma once
// Demo button: each click draws a random ground point and distance, and from then on the
// perspective camera closes 1 % of the gap to them in every frame (the orthographic cameras are
// found but not moved).

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Button.h"
#include "game/presentation/camera/CameraIsometricOrtho.h"
#include "game/presentation/camera/CameraPerspective.h"
#include "game/presentation/camera/CameraTopDownOrtho.h"

class OnClickMoveToPosition : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Button> btn;
  engine::Ref<Camkit::Cameras::CameraPerspective> camMode1;
  engine::Ref<Camkit::Cameras::CameraIsometricOrtho> camMode2;
  engine::Ref<Camkit::Cameras::CameraTopDownOrtho> camMode3;
  // The target; zero until the first click.
  engine::Vector3 randomPosition;
  float randomDistance = 0.0f;

  // x and z in [-15, 14] (x drawn first), the distance in [4, 19], from the engine's source.
  void OnClickSetInitValues();

 protected:
  void Start() override;
  void Update() override;
};
