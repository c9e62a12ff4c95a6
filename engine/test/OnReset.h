#pragma once
// Reset hooks for process-wide state: the test harness's names for engine::Lifecycle. Every
// TestEngine resets when it starts and when it ends, so that each test begins clean.

#include <functional>
#include <utility>

#include "engine/core/Lifecycle.h"

namespace engine::test {

inline void OnReset(std::function<void()> fn) {
  Lifecycle::OnReset(std::move(fn));
}

// Runs every reset hook in registration order.
inline void RunResetHooks() {
  Lifecycle::Reset();
}

}  // namespace engine::test
