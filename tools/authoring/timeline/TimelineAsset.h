#pragma once

#include <memory>
#include <vector>

#include "tools/authoring/timeline/PlayableAsset.h"
#include "tools/authoring/timeline/TrackAsset.h"

namespace authoring::timeline {

// A timeline: its output tracks in order.
class TimelineAsset : public PlayableAsset {
 public:
  std::vector<std::shared_ptr<TrackAsset>> tracks;
  const std::vector<std::shared_ptr<TrackAsset>>& GetOutputTracks() const { return tracks; }
};

}  // namespace authoring::timeline
