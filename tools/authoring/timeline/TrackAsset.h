#pragma once

#include <string>

namespace authoring::timeline {

// One output track of a timeline.
class TrackAsset {
 public:
  virtual ~TrackAsset() = default;
  std::string name;
};

}  // namespace authoring::timeline
