#pragma once

#include <memory>

namespace engine {

namespace detail {
struct RoutineRecord;
}

// Names a started routine; it does not keep the routine alive.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<detail::RoutineRecord> record) : record_(std::move(record)), set_(true) {}

  // Not yet finished nor stopped.
  bool IsRunning() const;
  // Names a routine (running or not); false for the empty handle.
  explicit operator bool() const { return set_; }

  friend bool operator==(const RoutineHandle& a, const RoutineHandle& b) {
    return !a.record_.owner_before(b.record_) && !b.record_.owner_before(a.record_);
  }

 private:
  friend class RoutineHost;
  std::weak_ptr<detail::RoutineRecord> record_;
  bool set_ = false;
};

}  // namespace engine
