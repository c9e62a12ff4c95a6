#pragma once
// Playable graphs, recorded only: each graph made since the last ClearRecorded is kept with its
// animation outputs (name, animator, source clip) and whether it plays.

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"

namespace authoring::timeline {

class PlayableGraph {
 public:
  struct Output {
    std::string name;
    engine::Ref<engine::Animator> target;
    std::shared_ptr<const engine::AnimationClipData> source;
  };
  struct Record {
    std::string name;
    std::vector<Output> outputs;
    bool playing = false;
    bool destroyed = false;
  };

  static PlayableGraph Create(std::string name = {});
  void Play();
  void Stop();
  void Destroy();
  bool IsPlaying() const { return record_ && record_->playing; }
  bool IsValid() const { return record_ && !record_->destroyed; }
  const Record& GetRecord() const { return *record_; }

  // The graphs made so far, oldest first.
  static const std::vector<PlayableGraph>& Recorded();
  static void ClearRecorded();

 private:
  friend class AnimationPlayableOutput;
  std::shared_ptr<Record> record_;
};

// A clip to feed into an output.
class AnimationClipPlayable {
 public:
  static AnimationClipPlayable Create(const PlayableGraph& graph, std::shared_ptr<const engine::AnimationClipData> clip);
  const std::shared_ptr<const engine::AnimationClipData>& GetAnimationClip() const { return clip_; }

 private:
  std::shared_ptr<const engine::AnimationClipData> clip_;
};

// An output of a graph that drives an animator.
class AnimationPlayableOutput {
 public:
  static AnimationPlayableOutput Create(PlayableGraph& graph, std::string name, engine::Ref<engine::Animator> target);
  void SetSourcePlayable(const AnimationClipPlayable& playable);

 private:
  std::shared_ptr<PlayableGraph::Record> record_;
  std::size_t index_ = 0;
};

}  // namespace authoring::timeline
