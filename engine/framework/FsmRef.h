#pragma once
// FsmRef<Owner>: a weak handle to a machine. It tests false once the machine is destroyed.

#include <cstddef>
#include <memory>
#include <string>
#include <utility>

#include "engine/framework/Fsm.h"

namespace engine::fsm {

namespace detail {
// Throws MissingObjectError: the handle's machine was destroyed (or the handle never set).
[[noreturn]] void ThrowMissingFsm(const FsmLink* link);
}  // namespace detail

template <class Owner>
class FsmRef {
 public:
  FsmRef() = default;
  FsmRef(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
  FsmRef(detail::FsmKey, std::shared_ptr<detail::FsmLink> link) : link_(std::move(link)) {}

  // Assigned (the machine may be destroyed since).
  bool IsSet() const { return link_ != nullptr; }
  bool IsAlive() const { return link_ && link_->fsm; }
  explicit operator bool() const { return IsAlive(); }

  // Null once the machine is destroyed.
  Fsm<Owner>* Get() const { return IsAlive() ? static_cast<Fsm<Owner>*>(link_->fsm) : nullptr; }
  // On a destroyed machine or an unset handle these throw MissingObjectError.
  Fsm<Owner>* operator->() const { return &Checked(); }
  Fsm<Owner>& operator*() const { return Checked(); }

  void Reset() { link_.reset(); }

  // Same machine, alive or destroyed.
  friend bool operator==(const FsmRef& a, const FsmRef& b) { return a.link_ == b.link_; }
  // True when not alive.
  friend bool operator==(const FsmRef& a, std::nullptr_t) { return !a.IsAlive(); }

 private:
  Fsm<Owner>& Checked() const {
    if (!IsAlive()) detail::ThrowMissingFsm(link_.get());
    return *static_cast<Fsm<Owner>*>(link_->fsm);
  }

  std::shared_ptr<detail::FsmLink> link_;
};

}  // namespace engine::fsm
