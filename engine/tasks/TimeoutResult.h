#pragma once

#include <optional>

namespace engine {

// The outcome of WithTimeout: the inner result, or timedOut (also when the inner task failed or
// was cancelled).
template <class T>
struct TimeoutResult {
  bool timedOut = false;
  std::optional<T> value;
};

template <>
struct TimeoutResult<void> {
  bool timedOut = false;
};

}  // namespace engine
