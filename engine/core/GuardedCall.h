#pragma once

#include <exception>
#include <utility>

#include "engine/log/Debug.h"

namespace engine {

// Runs a callback for the engine: an exception escaping it is logged and swallowed, so the
// caller goes on with the next callback. True when the callback returned normally.
template <class F>
bool GuardedCall(F&& fn) noexcept {
  try {
    std::forward<F>(fn)();
    return true;
  } catch (...) {
    Debug::LogException(std::current_exception());
    return false;
  }
}

}  // namespace engine
