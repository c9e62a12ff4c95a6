#pragma once
// Static effect helpers: coloured camp circles (particle effects) under units and on cells, and
// a gold coin flying from a point of the 3D world to a counter in the UI, the counter popping on
// each arrival.

#include <functional>

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tasks/RoutineHost.h"  // completes Behaviour for derived constructors
#include "engine/tween/Sequence.h"

class MonoUtils : public engine::Behaviour {
 public:
  static constexpr const char* kUnderFoot = "UnderFoot";
  static constexpr const char* kLeader = "Leader01";
  static constexpr const char* kUnLeader = "UnLeader01";
  // Local units a coin flies per second towards the counter.
  static constexpr float kCoinSpeed = 2500.0f;

  // The running counter pop.
  static engine::tween::Sequence sequence;

  // Reuses the parent's child "UnderFoot(Clone)" as it is, else puts a new "UnderFoot" at local
  // (0, 0.5, 0) scaled scaleRate / 1.5; colours it for the camp. isFriend is not used.
  static void LoadUnitCampCircle(engine::Transform& parent, float scaleRate, int camp_id, bool isFriend);
  // A new "Leader01" (or "UnLeader01") at local (0, height, 0) scaled scaleRate / 1.5, coloured
  // for the camp (a leader's first child too); none (logged) when the template is missing.
  static engine::Ref<engine::SceneObject> LoadLatticeCampCircle(engine::Transform& parent, float scaleRate,
                                                                float height, int camp_id, bool isLeader);
  // By camp id mod 6 (the sign kept); white for a negative remainder.
  static engine::Color SetFootCircleColor(int camp_id);
  // Puts the coin on the UI point over `basecamp` (as the main camera sees it), at scale 0, and
  // flies it to `target`.
  static void CreatGoldMoney(engine::SceneObject& gold, engine::Vector3 basecamp, engine::Transform& target,
                             std::function<void()> action);
  // A hop up and aside while growing to scale 1, a pause, then the flight to the target, growing
  // to `scale`; on arrival `action`, the coin destroyed and the counter popped.
  static void MoveGoldMoney(engine::Transform& chest, engine::Transform& target, float scale,
                            std::function<void()> action);
  // Completes a running pop, then scales the target to 1.2 times and back to 1 (0.2 s each).
  static void AddGoldMoneySequence(engine::Transform& target);

  static void Describe(engine::TypeBuilder<MonoUtils>& t);
};
