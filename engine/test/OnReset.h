#pragma once
// Reset hooks for process-wide state (singletons): every TestEngine runs them when it starts and
// when it ends, so that each test begins clean.

#include <functional>
#include <utility>
#include <vector>

namespace engine::test {

namespace detail {
inline std::vector<std::function<void()>>& ResetHooks() {
  static std::vector<std::function<void()>> hooks;
  return hooks;
}
}  // namespace detail

inline void OnReset(std::function<void()> fn) {
  if (fn) detail::ResetHooks().push_back(std::move(fn));
}

// Runs every reset hook in registration order.
void RunResetHooks();

}  // namespace engine::test
