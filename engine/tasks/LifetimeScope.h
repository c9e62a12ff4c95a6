#pragma once

#include "engine/tasks/CancellationToken.h"

namespace engine {

// Held by a plain class that starts coroutines: its token is cancelled when the scope (and so its
// owner) goes away, ending the owner's pending waits.
class LifetimeScope {
 public:
  LifetimeScope() = default;
  LifetimeScope(const LifetimeScope&) = delete;
  LifetimeScope& operator=(const LifetimeScope&) = delete;
  ~LifetimeScope() { source_.Cancel(); }

  CancellationToken Token() const { return source_.Token(); }
  bool IsCancellationRequested() const { return source_.IsCancellationRequested(); }

 private:
  CancellationTokenSource source_;
};

}  // namespace engine
