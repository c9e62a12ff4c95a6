/*
 * While isRunning is set, each frame turns the pointer's movement since the last step into a shift
 * of the object along world x and z. JudgeTouch decides whether the frame belongs to a one-finger
 * drag, MoveScreen applies the shift, and JudgeOutRange decides whether it stays. The steps chain
 * through oldPos, which holds the last pointer position during a drag and kNoPosition between
 * drags.
 */
#include "game/presentation/camera/CameraController.h"

#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Screen.h"

using engine::Input;
using engine::Vector2;
using engine::Vector3;

void CameraController::Start() {
  isRunning = true;
  if (!SCcamera) {
    engine::Debug::LogError("CameraController: no camera set on '" + GetSceneObject().Name() +
                            "'; every pan step is undone");
  }
}

void CameraController::Update() {
  if (isRunning) FlushCamera();
}

void CameraController::FlushCamera() {
  if (JudgeTouch() == TouchType::One) {
    if (fingerType == OneFingerType::Move) MoveScreen();
    return;
  }
  oldPos = kNoPosition;
}

void CameraController::OneFinger() {
  if (fingerType == OneFingerType::Move) MoveScreen();
}

TouchType CameraController::JudgeTouch() {
  if (Input::ButtonDown(0)) {
    isClick = true;
    return TouchType::None;
  }
  if (Input::ButtonUp(0)) {
    isClick = false;
    return TouchType::None;
  }
  if (isClick) return TouchType::One;
  const int touches = Input::TouchCount();
  if (touches == 0) return TouchType::None;
  if (touches == 1) return TouchType::One;
  return TouchType::Fingers;
}

void CameraController::MoveScreen() {
  const Vector2 pointer = Input::PointerPosition();
  const Vector3 m(pointer.x, pointer.y, 0.0f);
  // The first test fails on a drag's first step, which only records the pointer; the second skips
  // a pointer that has not moved. At the default Moverange, 100 pixels to the right add 0.3 to x.
  if ((oldPos - kNoPosition).SqrMagnitude() >= 1e-10f && (m - oldPos).SqrMagnitude() >= 1e-10f) {
    engine::Transform& t = GetTransform();
    const Vector3 p = t.Position();
    t.SetPosition(Vector3(p.x + (m.x - oldPos.x) * Moverange, p.y, p.z + (m.y - oldPos.y) * Moverange));
    // Despite its name, JudgeOutRange returns true while the boundary is hit, so false restores p.
    if (!JudgeOutRange()) t.SetPosition(p);
  }
  // Recorded even after an undone step, so movement against the boundary does not build up.
  oldPos = m;
}

bool CameraController::JudgeOutRange() const {
  const engine::Camera* camera = SCcamera.Get();
  if (!camera) return false;
  const Vector2 centre(static_cast<float>(engine::platform::Screen::Width()) * 0.5f,
                       static_cast<float>(engine::platform::Screen::Height()) * 0.5f);
  // The debug view's line from the object to the hit is not drawn: there is no debug view.
  return engine::Physics::Raycast(camera->ScreenToRay(centre), 5000.0f, engine::Layers::Mask({"Boundary"}))
      .has_value();
}
