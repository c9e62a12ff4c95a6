#pragma once
// The game's own minimal drag camera, apart from the touch camera package: while one finger or
// the left mouse button drags, its object pans on the horizontal plane (screen x drives world x,
// screen y world z), and a step that would take the view centre off the "Boundary" colliders is
// undone. Only fingerType Move pans; the press and release frames never move.

#include "engine/camera/Camera.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Behaviour.h"
#include "engine/tween/Sequence.h"

enum class OneFingerType { None = 0, Move = 1, Rotate = 2 };
enum class FingersType { None = 0, Move = 1, Rotate = 2, MoveAndRotate = 3 };
enum class TouchType { None = 0, One = 1, Fingers = 2 };

class CameraController : public engine::Behaviour {
 public:
  // No pointer position recorded yet.
  static constexpr engine::Vector3 kNoPosition{999.0f, 999.0f, 999.0f};

  // The camera whose view centre must look at a boundary collider.
  engine::Ref<engine::Camera> SCcamera;
  // Not read.
  engine::Ref<engine::BoxCollider> cameraRange;
  OneFingerType fingerType = OneFingerType::None;
  // Not read.
  FingersType fingersType = FingersType::None;
  // Not read.
  bool AllowSetSize = false;
  bool isRunning = false;
  // Not read.
  engine::tween::Sequence sequence;
  // The left button (or the touch reported as it) is held.
  bool isClick = false;
  // Pointer position (screen pixels, z 0) at the last pan step.
  engine::Vector3 oldPos = kNoPosition;
  // World units per screen pixel.
  float Moverange = 0.003f;

  void SetRunningState(bool isRun) { isRunning = isRun; }
  bool JudgeFlush() const { return isRunning; }
  // Pans one step when one finger drags and fingerType is Move; any other frame forgets the
  // recorded pointer position, so that each press starts by recording it.
  void FlushCamera();
  void OneFinger();
  // None on the frames the left button goes down or up, One while it is held, else by the
  // touch count.
  TouchType JudgeTouch();
  void MoveScreen();
  // The ray through the screen centre hits a "Boundary" collider within 5000 units.
  bool JudgeOutRange() const;

 protected:
  void Start() override;
  void Update() override;
};
