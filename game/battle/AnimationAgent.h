#pragma once
// Sits on the scene object of a unit model's animator and receives the clips' events by name
// ("AnimationCallBack", "AudioCallBack"), relaying their text to the unit's view.

#include <string>

#include "engine/core/Delegate.h"
#include "engine/core/TypeBuilder.h"
#include "engine/scene/Behaviour.h"
#include "engine/tasks/RoutineHost.h"

namespace EasyBattleSystem {

class AnimationAgent : public engine::Behaviour {
 public:
  using Callback = engine::Delegate<void(std::string)>;

  Callback attackCall;
  Callback audioCall;

  void Init(Callback attackCallback, Callback audioCallback);
  // attackCall(args) when set.
  void AnimationCallBack(std::string args);
  // audioCall(args) when set.
  void AudioCallBack(std::string args);
  // attackCall cleared; audioCall stays.
  void Clear();

  static void Describe(engine::TypeBuilder<AnimationAgent>& t);
};

}  // namespace EasyBattleSystem
