#include "game/presentation/effects/Bezier.h"

#include <algorithm>
#include <utility>

#include "engine/time/Time.h"
#include "game/presentation/effects/BezierTools.h"

void Bezier::Init(engine::Ref<engine::Transform> target, bool cubic, float seconds, const engine::Vector3& p1,
                  const engine::Vector3& p2, const engine::Vector3& p3, std::function<void()> callBack) {
  transform = std::move(target);
  use3P = cubic;
  duration = seconds;
  pos1 = p1;
  pos2 = p2;
  pos3 = p3;
  completeCallBack = std::move(callBack);
}

void Bezier::Start() {
  t = 0.0f;
  isStart = true;
}

void Bezier::OnUpdate() {
  if (!isStart || !(t < duration)) return;
  engine::Transform* moved = transform.Get();
  if (!moved) {
    isStart = false;
    return;
  }
  // No game time passed (time scale 0): the curve from the current position would still drift.
  const float delta = engine::Time::Delta();
  if (!(delta > 0.0f)) return;
  t = std::clamp(t + delta, 0.0f, duration);
  const engine::Vector3 p0 = moved->Position();
  const float progress = t / duration;
  moved->SetPosition(use3P ? BezierTools::Bezier_3(p0, pos1, pos2, pos3, progress)
                           : BezierTools::Bezier_2(p0, pos1, pos3, progress));
  if (t == duration && completeCallBack) {
    // The callback may hand this mover out again, which replaces completeCallBack.
    const std::function<void()> callBack = completeCallBack;
    callBack();
  }
}
