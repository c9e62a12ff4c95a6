#pragma once
// Durations of frames, kept as a histogram (50 µs steps up to 200 ms, longer ones together), so
// a run of any length keeps the same memory.

#include <array>
#include <cstdint>

namespace engine::desktop {

class FrameTimes {
 public:
  static constexpr std::int64_t kStepMicros = 50;
  static constexpr std::size_t kBuckets = 4000;

  void Add(std::int64_t micros);
  std::int64_t Count() const { return count_; }
  double MeanMillis() const;
  // The duration at or below which that share of frames (0..1) fell, in ms (the upper edge of
  // its step); 0 without frames.
  double PercentileMillis(double share) const;
  double MaxMillis() const { return static_cast<double>(max_) / 1000.0; }

 private:
  std::array<std::int64_t, kBuckets + 1> buckets_{};
  std::int64_t count_ = 0;
  std::int64_t total_ = 0;
  std::int64_t max_ = 0;
};

}  // namespace engine::desktop
