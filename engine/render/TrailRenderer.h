#pragma once
// Draws a trail behind its moving object: the points a real renderer records, for `time` seconds.

#include <cstddef>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

namespace engine {

class TrailRenderer : public Renderer {
 public:
  float Time() const { return time_; }
  void SetTime(float seconds) { time_ = seconds; }
  float StartWidth() const { return startWidth_; }
  void SetStartWidth(float width) { startWidth_ = width; }
  float EndWidth() const { return endWidth_; }
  void SetEndWidth(float width) { endWidth_ = width; }
  bool Emitting() const { return emitting_; }
  void SetEmitting(bool emitting) { emitting_ = emitting; }

  // The points of the trail, oldest first.
  const std::vector<Vector3>& Positions() const { return positions_; }
  std::size_t PositionCount() const { return positions_.size(); }
  void AddPosition(const Vector3& position) { positions_.push_back(position); }
  // Removes every point.
  void Clear() { positions_.clear(); }

 private:
  friend void RegisterRenderTypes(TypeRegistry& registry);

  float time_ = 5.0f;
  float startWidth_ = 1.0f;
  float endWidth_ = 1.0f;
  bool emitting_ = true;
  std::vector<Vector3> positions_;
};

}  // namespace engine
