#pragma once
// Keeps a character animating after a timeline: when the first timeline player on its object or
// its children stops, the clip named `loopAnim` on one of the timeline's animation tracks is
// played on that track's animator through a new playable graph, which is left playing.

#include <memory>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/TypeBuilder.h"
#include "engine/scene/Behaviour.h"
#include "engine/tasks/RoutineHost.h"
#include "tools/authoring/timeline/PlayableDirector.h"

namespace Velmora_Art::Integration::Scripts {

class TimeLineTransitionLoopAnim : public engine::Behaviour {
 public:
  std::string loopAnim = "Idle";

  // Subscribes to the first timeline player on this object or its children.
  void SetupPlayableDirector();
  // The first clip named loopAnim over the player's animation tracks in order, and in `animator`
  // the track's binding (unset when it has none); none when there is no such clip or the
  // player's asset is not a timeline.
  std::shared_ptr<const engine::AnimationClipData> FindLoopAnim(authoring::timeline::PlayableDirector& director,
                                                                engine::Ref<engine::Animator>& animator);
  // A graph with one animation output "Animation" on the animator, fed by the clip, played.
  void PlayAnima(engine::Ref<engine::Animator> animator, std::shared_ptr<const engine::AnimationClipData> clip);

  static void Describe(engine::TypeBuilder<TimeLineTransitionLoopAnim>& t);

 protected:
  void Start() override;
  void OnDestroyed() override;

 private:
  void OnTimelineStopped(authoring::timeline::PlayableDirector& director);

  engine::Ref<authoring::timeline::PlayableDirector> director_;
};

}  // namespace Velmora_Art::Integration::Scripts
