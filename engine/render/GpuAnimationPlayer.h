#pragma once
// The player of GPU-instanced animations. Headless it records what it was asked to play.

#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

class GpuAnimationPlayer : public Component {
 public:
  void Play(std::string animation) { played_.push_back(std::move(animation)); }
  // Every name Play was given, in order.
  const std::vector<std::string>& Played() const { return played_; }
  // The last name played; empty when none.
  const std::string& CurrentAnimation() const;

 private:
  std::vector<std::string> played_;
};

}  // namespace engine
