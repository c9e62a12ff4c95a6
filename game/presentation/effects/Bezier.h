#pragma once
// One mover along a Bezier curve from wherever its transform is now to pos3, over `duration`
// seconds of game time. The curve is evaluated from the transform's current position at every
// step, so the last step lands exactly on pos3.

#include <functional>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"

class Bezier {
 public:
  // Cubic through pos1 and pos2, else quadratic through pos1 (pos2 unused).
  bool use3P = false;
  engine::Ref<engine::Transform> transform;
  engine::Vector3 pos1;
  engine::Vector3 pos2;
  engine::Vector3 pos3;
  float duration = 0.0f;
  // Elapsed game time, 0..duration.
  float t = 0.0f;
  bool isStart = false;
  // Run once, when t reaches duration.
  std::function<void()> completeCallBack;

  // Stores the values; t and isStart stay.
  void Init(engine::Ref<engine::Transform> target, bool cubic, float seconds, const engine::Vector3& p1,
            const engine::Vector3& p2, const engine::Vector3& p3, std::function<void()> callBack);
  // t = 0, running.
  void Start();
  // One step by this frame's game time; none in a frame without game time. A mover whose
  // transform is gone stops without calling back.
  void OnUpdate();
};
