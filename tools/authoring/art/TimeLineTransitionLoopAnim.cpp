/*
 * Starts a looping animation when a timeline ends. Start subscribes to the stopped event of a
 * player found in the hierarchy; when it fires, the handler searches the timeline's animation
 * tracks for the clip named by loopAnim and plays it on the animator bound to that track.
 * OnDestroyed ends the subscription.
 */
#include "tools/authoring/art/TimeLineTransitionLoopAnim.h"

#include "engine/log/Debug.h"
#include "tools/authoring/timeline/AnimationTrack.h"
#include "tools/authoring/timeline/PlayableGraph.h"
#include "tools/authoring/timeline/TimelineAsset.h"

namespace Velmora_Art::Integration::Scripts {

using authoring::timeline::PlayableDirector;

void TimeLineTransitionLoopAnim::Start() {
  SetupPlayableDirector();
}

void TimeLineTransitionLoopAnim::OnDestroyed() {
  // The subscription holds a plain pointer to this component, so it must be removed with the same
  // object and method pair that was added. The player may be missing or already gone, hence the
  // check.
  if (director_) director_->stopped.Remove({this, &TimeLineTransitionLoopAnim::OnTimelineStopped});
}

void TimeLineTransitionLoopAnim::SetupPlayableDirector() {
  director_ = GetComponentInChildren<PlayableDirector>();
  if (director_) director_->stopped.Add({this, &TimeLineTransitionLoopAnim::OnTimelineStopped});
}

void TimeLineTransitionLoopAnim::OnTimelineStopped(PlayableDirector& director) {
  // Filled in by FindLoopAnim together with the clip it returns.
  engine::Ref<engine::Animator> animator;
  if (auto clip = FindLoopAnim(director, animator)) PlayAnima(animator, std::move(clip));
}

std::shared_ptr<const engine::AnimationClipData> TimeLineTransitionLoopAnim::FindLoopAnim(
    PlayableDirector& director, engine::Ref<engine::Animator>& animator) {
  // Cleared first, so a failed search does not leave the caller with an old animator.
  animator = {};
  const auto timeline = std::dynamic_pointer_cast<authoring::timeline::TimelineAsset>(director.playableAsset);
  // The cast gives null both for a missing asset and for one of another kind; only the second is
  // worth a warning.
  if (!timeline) {
    if (director.playableAsset)
      engine::Debug::LogWarning("TimeLineTransitionLoopAnim on " + GetSceneObject().Name() +
                                ": the player's asset is not a timeline; no loop animation");
    return nullptr;
  }
  for (const auto& track : timeline->GetOutputTracks()) {
    const auto* animation = dynamic_cast<const authoring::timeline::AnimationTrack*>(track.get());
    if (!animation) continue;
    for (const auto& clip : animation->GetClips()) {
      // The first match in track order wins, and clips without animation data are passed over.
      if (clip.animationClip && clip.animationClip->name == loopAnim) {
        // Bindings are looked up by track, so the animator belongs to the track that holds the
        // clip.
        animator = director.GetGenericBinding(animation);
        return clip.animationClip;
      }
    }
  }
  return nullptr;
}

void TimeLineTransitionLoopAnim::PlayAnima(engine::Ref<engine::Animator> animator,
                                           std::shared_ptr<const engine::AnimationClipData> clip) {
  auto graph = authoring::timeline::PlayableGraph::Create();
  auto output = authoring::timeline::AnimationPlayableOutput::Create(graph, "Animation", std::move(animator));
  // The output ties the graph to the animator and needs the clip as its source before the graph
  // plays.
  output.SetSourcePlayable(authoring::timeline::AnimationClipPlayable::Create(graph, std::move(clip)));
  graph.Play();
}

void TimeLineTransitionLoopAnim::Describe(engine::TypeBuilder<TimeLineTransitionLoopAnim>& t) {
  t.Base<engine::Behaviour>();
  t.Field("loopAnim", &TimeLineTransitionLoopAnim::loopAnim);
}

}  // namespace Velmora_Art::Integration::Scripts
