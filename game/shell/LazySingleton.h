#pragma once
// Plain singleton made with T's parameterless constructor on the first read of Instance().
// Each T has its own instance; it lives to the end of the run.

#include <memory>
#include <stdexcept>

#include "engine/core/Lifecycle.h"

template <class T>
class LazySingleton {
 public:
  static T& Instance() {
    auto& slot = Slot();
    if (!slot) {
      if (constructing_) throw std::logic_error("LazySingleton: Instance() read by the constructor of its own type");
      constructing_ = true;
      try {
        slot = std::make_unique<T>();
      } catch (...) {
        constructing_ = false;
        throw;
      }
      constructing_ = false;
      RegisterResetOnce();
    }
    return *slot;
  }

  // Whether the instance has been made (it is never made by this query).
  static bool HasInstance() { return Slot() != nullptr; }

  // Test seam: drops the instance so that the next read makes a fresh one. Every test engine does
  // so when it starts and ends; the game never calls it.
  static void ResetInstanceForTesting() { Slot().reset(); }

 protected:
  LazySingleton() = default;

 private:
  static std::unique_ptr<T>& Slot() {
    static std::unique_ptr<T> slot;
    return slot;
  }
  static void RegisterResetOnce() {
    static const bool registered = [] {
      engine::Lifecycle::OnReset([] { ResetInstanceForTesting(); });
      return true;
    }();
    (void)registered;
  }

  static inline bool constructing_ = false;
};
