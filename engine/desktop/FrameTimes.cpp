/*
 * Sorts frame durations into fixed steps and reads percentiles back from the counts. Sum and
 * maximum are kept beside the histogram, so the mean and the longest frame don't suffer from the
 * steps' rounding.
 */
#include "engine/desktop/FrameTimes.h"

#include <algorithm>
#include <cmath>

namespace engine::desktop {

void FrameTimes::Add(std::int64_t micros) {
  micros = std::max<std::int64_t>(micros, 0);
  const auto bucket = std::min(static_cast<std::size_t>(micros / kStepMicros), kBuckets);
  ++buckets_[bucket];
  ++count_;
  total_ += micros;
  max_ = std::max(max_, micros);
}

double FrameTimes::MeanMillis() const {
  return count_ > 0 ? static_cast<double>(total_) / static_cast<double>(count_) / 1000.0 : 0.0;
}

double FrameTimes::PercentileMillis(double share) const {
  if (count_ == 0) return 0.0;
  const auto wanted = static_cast<std::int64_t>(std::ceil(std::clamp(share, 0.0, 1.0) * static_cast<double>(count_)));
  std::int64_t seen = 0;
  for (std::size_t i = 0; i < kBuckets; ++i) {
    seen += buckets_[i];
    // Ranks start at 1, so share 0 finds the first filled step. Capping at the maximum reports a
    // lone 120 µs frame as 0.12 ms, not its step's edge of 0.15.
    if (seen >= std::max<std::int64_t>(wanted, 1))
      return std::min(static_cast<double>((static_cast<std::int64_t>(i) + 1) * kStepMicros),
                      static_cast<double>(max_)) /
             1000.0;
  }
  return MaxMillis();
}

}  // namespace engine::desktop
