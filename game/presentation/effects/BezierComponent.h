#pragma once
// Owns the Bezier movers and advances the running ones once per frame (in game time, so a time
// scale of 0 holds them). Finished movers are kept for reuse.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"
#include "engine/tasks/RoutineHost.h"  // completes Behaviour for derived constructors
#include "game/presentation/effects/Bezier.h"

class BezierComponent : public engine::Behaviour {
 public:
  // The component that woke last.
  static engine::Ref<BezierComponent> _instance;
  static engine::Ref<BezierComponent> Instance() { return _instance; }

  // Finished movers, the last finished on top.
  std::vector<std::shared_ptr<Bezier>> idleBezier;
  std::vector<std::shared_ptr<Bezier>> activeBezier;

  // Starts a mover (a reused one when any is idle). At its end it goes back to the idle ones,
  // then `callBack` runs. A duration of 0 or less (or not a number) puts the transform on pos3
  // and ends at once.
  std::shared_ptr<Bezier> StartBezier(engine::Transform& transform, bool use3P, float duration,
                                      const engine::Vector3& pos1, const engine::Vector3& pos2,
                                      const engine::Vector3& pos3, std::function<void()> callBack);

  static void Describe(engine::TypeBuilder<BezierComponent>& t);

 protected:
  void Wake() override;
  // From the last running mover to the first; a mover whose transform is gone is retired quietly.
  void Update() override;

 private:
  void Retire(const std::shared_ptr<Bezier>& mover);
};
