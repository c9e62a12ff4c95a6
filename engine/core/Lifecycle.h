#pragma once
// The process-wide reset hook. Every piece of process-wide state (singletons, registries, loaded
// tables, one-time warnings) registers how to go back to its start state; Reset() runs every hook
// in registration order. The test engine resets when it starts and when it ends; an app that runs
// engines one after another in one process resets between them.
//
//   static const bool hooked = engine::Lifecycle::OnReset([] { table.clear(); });  // once

#include <functional>

namespace engine {

struct Lifecycle {
  // Adds a hook (true, so that a static can register once); one added while Reset() runs takes
  // part from the next reset on.
  static bool OnReset(std::function<void()> hook);
  // Runs every hook; an exception escaping one is logged and the next one runs.
  static void Reset();
  static int HookCount();
};

}  // namespace engine
