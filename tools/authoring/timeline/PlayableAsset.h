#pragma once
// Stand-in of a timeline facility for the art scripts (the engine has none): assets, tracks and
// clips as plain data, a player component, and playable graphs that are only recorded.

#include <string>

namespace authoring::timeline {

// What a timeline player plays.
class PlayableAsset {
 public:
  virtual ~PlayableAsset() = default;
  std::string name;
};

}  // namespace authoring::timeline
