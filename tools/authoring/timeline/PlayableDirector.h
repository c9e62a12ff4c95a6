#pragma once
// Timeline player: plays its asset for `duration` seconds of scaled time (frame by frame) or
// until stopped, binds tracks to animators, and raises `stopped` when it stops.

#include <memory>
#include <utility>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Event.h"
#include "engine/core/TypeBuilder.h"
#include "engine/scene/Behaviour.h"
#include "engine/tasks/RoutineHost.h"
#include "tools/authoring/timeline/PlayableAsset.h"
#include "tools/authoring/timeline/TrackAsset.h"

namespace authoring::timeline {

class PlayableDirector : public engine::Behaviour {
 public:
  std::shared_ptr<PlayableAsset> playableAsset;
  // Seconds the asset plays; below 0: until Stop.
  float duration = 0;
  engine::Event<PlayableDirector&> stopped;

  void Play();
  // Stops a playing asset and raises `stopped`; nothing when not playing.
  void Stop();
  bool IsPlaying() const { return playing_; }
  float Time() const { return time_; }

  void SetGenericBinding(const TrackAsset* track, engine::Ref<engine::Animator> animator);
  // The animator bound to the track; unset when none is.
  engine::Ref<engine::Animator> GetGenericBinding(const TrackAsset* track) const;

  static void Describe(engine::TypeBuilder<PlayableDirector>& t);

 protected:
  void Update() override;

 private:
  std::vector<std::pair<const TrackAsset*, engine::Ref<engine::Animator>>> bindings_;
  bool playing_ = false;
  float time_ = 0;
};

}  // namespace authoring::timeline
