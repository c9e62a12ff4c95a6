/*
 * A click stores a random goal in the fields, and Update pulls the perspective camera towards it
 * in each frame while that camera is enabled. The goal is not cleared on arrival.
 */
#include "game/presentation/camera/demo/OnClickMoveToPosition.h"

#include "engine/log/Debug.h"
#include "engine/random/Random.h"
#include "game/presentation/camera/demo/SceneCameras.h"

void OnClickMoveToPosition::Start() {
  btn = GetComponent<engine::ui::Button>();
  if (btn) {
    btn->onClick.Add({this, &OnClickMoveToPosition::OnClickSetInitValues});
  } else {
    engine::Debug::LogError("OnClickMoveToPosition: no button on '" + GetSceneObject().Name() + "'");
  }
  camMode1 = SceneCameras::Find<Camkit::Cameras::CameraPerspective>();
  camMode2 = SceneCameras::Find<Camkit::Cameras::CameraIsometricOrtho>();
  camMode3 = SceneCameras::Find<Camkit::Cameras::CameraTopDownOrtho>();
}

void OnClickMoveToPosition::OnClickSetInitValues() {
  const float x = static_cast<float>(engine::Random::Range(-15, 15));
  const float z = static_cast<float>(engine::Random::Range(-15, 15));
  randomPosition = engine::Vector3(x, 0.0f, z);
  randomDistance = static_cast<float>(engine::Random::Range(4, 20));
}

void OnClickMoveToPosition::Update() {
  // Drawn coordinates are whole numbers, so a nonzero goal has a squared length of at least 1, far
  // above this limit.
  if (randomPosition.SqrMagnitude() < 1e-10f) return;
  Camkit::Cameras::CameraPerspective* camera = camMode1.Get();
  // After 100 calls about 37 % of the gap is left (0.99 to the power 100).
  if (camera && camera->Enabled()) camera->MoveCameraTo(randomPosition, randomDistance, 0.01f);
}
