#pragma once

#include <vector>

#include "tools/authoring/timeline/TimelineClip.h"
#include "tools/authoring/timeline/TrackAsset.h"

namespace authoring::timeline {

// A track that animates the animator bound to it, clip after clip.
class AnimationTrack : public TrackAsset {
 public:
  std::vector<TimelineClip> clips;
  const std::vector<TimelineClip>& GetClips() const { return clips; }
};

}  // namespace authoring::timeline
