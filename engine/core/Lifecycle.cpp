/*
 * Keeps the reset hooks in one process-wide list and runs them in registration order.
 */
#include "engine/core/Lifecycle.h"

#include <utility>
#include <vector>

#include "engine/core/GuardedCall.h"

namespace engine {

namespace {
std::vector<std::function<void()>>& Hooks() {
  // Built on first use, so static initialisers of other files can already register.
  static std::vector<std::function<void()>> hooks;
  return hooks;
}
}  // namespace

bool Lifecycle::OnReset(std::function<void()> hook) {
  if (hook) Hooks().push_back(std::move(hook));
  return true;
}

void Lifecycle::Reset() {
  // Iterates over a copy, since a hook that calls OnReset may reallocate the list.
  const std::vector<std::function<void()>> hooks = Hooks();
  for (const auto& hook : hooks) GuardedCall(hook);
}

int Lifecycle::HookCount() {
  return static_cast<int>(Hooks().size());
}

}  // namespace engine
