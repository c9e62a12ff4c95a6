/*
 * Keeps playable graphs as shared records in one process-wide list. A graph handle and the outputs
 * made from it point to the same record, so playing, destroying or setting a source through one
 * shows through the others, the list included.
 */
#include "tools/authoring/timeline/PlayableGraph.h"

namespace authoring::timeline {

namespace {

std::vector<PlayableGraph>& Graphs() {
  static std::vector<PlayableGraph> graphs;
  return graphs;
}

}  // namespace

PlayableGraph PlayableGraph::Create(std::string name) {
  PlayableGraph graph;
  graph.record_ = std::make_shared<Record>();
  graph.record_->name = std::move(name);
  Graphs().push_back(graph);
  return graph;
}

void PlayableGraph::Play() {
  if (IsValid()) record_->playing = true;
}

void PlayableGraph::Stop() {
  if (IsValid()) record_->playing = false;
}

void PlayableGraph::Destroy() {
  if (!IsValid()) return;
  record_->playing = false;
  // The record stays listed, but Play, Stop and new outputs have no effect on it from now on.
  record_->destroyed = true;
}

const std::vector<PlayableGraph>& PlayableGraph::Recorded() {
  return Graphs();
}

void PlayableGraph::ClearRecorded() {
  // Only the list lets go; handles held elsewhere keep their records alive.
  Graphs().clear();
}

AnimationClipPlayable AnimationClipPlayable::Create(const PlayableGraph& /*graph*/,
                                                    std::shared_ptr<const engine::AnimationClipData> clip) {
  AnimationClipPlayable playable;
  playable.clip_ = std::move(clip);
  return playable;
}

AnimationPlayableOutput AnimationPlayableOutput::Create(PlayableGraph& graph, std::string name,
                                                        engine::Ref<engine::Animator> target) {
  AnimationPlayableOutput output;
  output.record_ = graph.record_;
  // An output of an invalid graph gets no entry, and SetSourcePlayable on it does nothing.
  if (!graph.IsValid()) return output;
  // The index stays right because outputs are only appended.
  output.index_ = graph.record_->outputs.size();
  graph.record_->outputs.push_back({std::move(name), std::move(target), nullptr});
  return output;
}

void AnimationPlayableOutput::SetSourcePlayable(const AnimationClipPlayable& playable) {
  if (!record_ || record_->destroyed || index_ >= record_->outputs.size()) return;
  record_->outputs[index_].source = playable.GetAnimationClip();
}

}  // namespace authoring::timeline
