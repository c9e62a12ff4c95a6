#pragma once
// Plain-object singleton base: the one T is made with its parameterless constructor on the first
// read of Instance() and lives to the end of the run (a lifecycle reset drops it, so that the next
// read makes a fresh one). Each T has its own instance. A read from T's own constructor is refused
// with std::logic_error rather than recursing. The game's LazySingleton is this class.

#include <memory>
#include <stdexcept>

#include "engine/core/Lifecycle.h"

namespace Com::Qarn::AppBase {

template <class T>
class Singleton {
 public:
  static T& Instance() {
    auto& slot = Slot();
    if (!slot) {
      if (constructing_) throw std::logic_error("Singleton: Instance() read by the constructor of its own type");
      constructing_ = true;
      try {
        slot = std::unique_ptr<T>(new T());
      } catch (...) {
        constructing_ = false;
        throw;
      }
      constructing_ = false;
      static const bool hooked = engine::Lifecycle::OnReset([] { ResetInstanceForTesting(); });
      (void)hooked;
    }
    return *slot;
  }

  // Whether the instance has been made (it is never made by this query).
  static bool HasInstance() { return Slot() != nullptr; }

  // Drops the instance so that the next read makes a fresh one (every lifecycle reset does).
  static void ResetInstanceForTesting() { Slot().reset(); }

 protected:
  Singleton() = default;
  Singleton(const Singleton&) = delete;
  Singleton& operator=(const Singleton&) = delete;

 private:
  static std::unique_ptr<T>& Slot() {
    static std::unique_ptr<T> slot;
    return slot;
  }

  static inline bool constructing_ = false;
};

}  // namespace Com::Qarn::AppBase
