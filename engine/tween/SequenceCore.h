#pragma once
// A sequence: one timeline of tweens and callbacks. Items are kept sorted by start time (ties in
// the order they were added); each update evaluates the items the timeline has reached, in that
// order, and a callback fires once per loop when the timeline reaches its time.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace engine::tween::detail {

class SequenceCore final : public TweenCore {
 public:
  SequenceCore();

  // Each returns false (and changes nothing) when the item cannot be added; an error is logged
  // for misuse (the sequence already playing, a tween already playing or held elsewhere).
  bool Append(const std::shared_ptr<TweenCore>& tween);
  bool Join(const std::shared_ptr<TweenCore>& tween);
  bool Insert(std::int64_t atMicros, const std::shared_ptr<TweenCore>& tween);
  bool Interval(std::int64_t gapMicros);
  bool AddCallback(std::int64_t atMicros, std::function<void()> fn);
  // At the current end of the timeline.
  bool AppendCallback(std::function<void()> fn) { return AddCallback(durationMicros, std::move(fn)); }

  bool HasTarget(std::int64_t id) const override;
  void ReleaseCallbacks() override;

  std::size_t ItemCount() const { return items_.size(); }

 protected:
  void Evaluate(std::int64_t elapsed, bool ended) override;
  void WriteFinal() override;
  void OnLoopRestart() override;
  bool CheckAlive() const override;

 private:
  struct Item {
    std::int64_t start = 0;
    std::shared_ptr<TweenCore> tween;  // null for a callback
    std::function<void()> callback;
    bool done = false;  // in the current loop
  };

  bool CanAdd(const char* operation) const;
  bool Adopt(const std::shared_ptr<TweenCore>& tween);
  void Place(Item item);
  void Extend(std::int64_t end);
  std::int64_t TimelineAt(std::int64_t elapsed, bool ended) const;

  std::vector<Item> items_;
  std::int64_t lastStart_ = 0;  // where Join places its tween
};

}  // namespace engine::tween::detail
