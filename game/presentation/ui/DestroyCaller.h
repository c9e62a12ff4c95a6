#pragma once
// Runs its callbacks when its component is destroyed.

#include <functional>

#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/tasks/RoutineHost.h"  // completes Behaviour for derived constructors

class DestroyCaller : public engine::Behaviour {
 public:
  engine::Event<> callback;

  // Adds `fn` to the DestroyCaller of `mono`'s object (added first when it has none).
  static void AddCallback(engine::Behaviour& mono, std::function<void()> fn);

 protected:
  void OnDestroyed() override;
};
