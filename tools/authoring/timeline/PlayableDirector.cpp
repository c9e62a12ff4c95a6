/*
 * Keeps a play clock that advances once per update while playing; reaching the duration goes
 * through the same Stop as a call from outside, so both raise the event.
 */
#include "tools/authoring/timeline/PlayableDirector.h"

#include "engine/time/Time.h"

namespace authoring::timeline {

void PlayableDirector::Play() {
  playing_ = true;
  time_ = 0;
}

void PlayableDirector::Stop() {
  if (!playing_) return;
  playing_ = false;
  time_ = 0;
  // Raised last, after the state is reset, so a listener that calls Play here keeps its restart.
  stopped.Invoke(*this);
}

void PlayableDirector::Update() {
  if (!playing_) return;
  time_ += engine::Time::Delta();
  // A duration of 0 stops on the first update after Play.
  if (duration >= 0 && time_ >= duration) Stop();
}

void PlayableDirector::SetGenericBinding(const TrackAsset* track, engine::Ref<engine::Animator> animator) {
  // Binding a track again replaces its entry, so a track has at most one.
  for (auto& [bound, target] : bindings_) {
    if (bound == track) {
      target = std::move(animator);
      return;
    }
  }
  bindings_.emplace_back(track, std::move(animator));
}

engine::Ref<engine::Animator> PlayableDirector::GetGenericBinding(const TrackAsset* track) const {
  for (const auto& [bound, target] : bindings_)
    if (bound == track) return target;
  return {};
}

void PlayableDirector::Describe(engine::TypeBuilder<PlayableDirector>& t) {
  t.Base<engine::Behaviour>();
  t.Field("duration", &PlayableDirector::duration);
}

}  // namespace authoring::timeline
