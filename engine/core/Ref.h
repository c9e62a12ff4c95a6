#pragma once
// Ref<T>: a weak handle to an engine object. It tests false once the object is destroyed.

#include <concepts>
#include <cstddef>
#include <functional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "engine/core/MissingObjectError.h"
#include "engine/core/Object.h"

namespace engine {

template <class T>
class Ref {
 public:
  using element_type = T;

  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
  explicit Ref(T* object) {
    if (!object) return;
    const Object* base = nullptr;
    if constexpr (std::is_base_of_v<Object, T>) {
      base = static_cast<const Object*>(object);
    } else {
      static_assert(std::is_polymorphic_v<T>, "Ref<T> needs T to derive from Object or be polymorphic");
      base = dynamic_cast<const Object*>(object);
    }
    if (!base) return;
    ptr_ = object;
    control_ = base->Control();
    control_->Retain();
  }
  // From a control block and a pointer known to be the same object (internal).
  Ref(T* object, detail::ControlBlock* control) : ptr_(object), control_(control) {
    if (control_) control_->Retain();
  }

  template <class U>
  requires(std::convertible_to<U*, T*> && !std::same_as<U, T>) Ref(const Ref<U>& other)
      : control_(other.Control()) {  // NOLINT(google-explicit-constructor)
    if (!control_) return;
    control_->Retain();
    if (U* p = other.Get()) ptr_ = p;
  }

  Ref(const Ref& other) : ptr_(other.ptr_), control_(other.control_) {
    if (control_) control_->Retain();
  }
  Ref(Ref&& other) noexcept
      : ptr_(std::exchange(other.ptr_, nullptr)), control_(std::exchange(other.control_, nullptr)) {}
  Ref& operator=(const Ref& other) {
    if (this != &other) {
      Ref copy(other);
      Swap(copy);
    }
    return *this;
  }
  Ref& operator=(Ref&& other) noexcept {
    if (this != &other) {
      Reset();
      ptr_ = std::exchange(other.ptr_, nullptr);
      control_ = std::exchange(other.control_, nullptr);
    }
    return *this;
  }
  Ref& operator=(std::nullptr_t) {
    Reset();
    return *this;
  }
  ~Ref() { Reset(); }

  // Assigned (the object may be dead since).
  bool IsSet() const { return control_ != nullptr; }
  bool IsAlive() const { return control_ && control_->object; }
  explicit operator bool() const { return IsAlive(); }

  // nullptr once the object is dead.
  T* Get() const { return IsAlive() ? ptr_ : nullptr; }
  T* operator->() const { return &Checked(); }
  T& operator*() const { return Checked(); }

  // 0 when unset; kept after the object died.
  InstanceId Id() const { return control_ ? control_->id : 0; }

  // Dynamic cast; unset when dead or of another type.
  template <class U>
  Ref<U> As() const {
    T* p = Get();
    if (!p) return {};
    U* u = dynamic_cast<U*>(p);
    if (!u) return {};
    return Ref<U>(u, control_);
  }

  void Reset() {
    if (control_) std::exchange(control_, nullptr)->Release();
    ptr_ = nullptr;
  }
  void Swap(Ref& other) noexcept {
    std::swap(ptr_, other.ptr_);
    std::swap(control_, other.control_);
  }

  detail::ControlBlock* Control() const { return control_; }

  // Same referent, alive or dead.
  friend bool operator==(const Ref& a, const Ref& b) { return a.control_ == b.control_; }
  // True when not alive.
  friend bool operator==(const Ref& a, std::nullptr_t) { return !a.IsAlive(); }

 private:
  T& Checked() const {
    if (!IsAlive()) {
      throw MissingObjectError(control_ ? std::string("The object of type '") + typeid(T).name() +
                                              "' has been destroyed but is still being accessed"
                                        : std::string("The reference of type '") + typeid(T).name() + "' is not set");
    }
    return *ptr_;
  }

  T* ptr_ = nullptr;
  detail::ControlBlock* control_ = nullptr;
};

// Equal when both name the same object (either side's type).
template <class T, class U>
requires(!std::same_as<T, U>) bool operator==(const Ref<T>& a, const Ref<U>& b) {
  return a.Control() == b.Control();
}

template <class T>
Ref<T> MakeRef(T& object) {
  return Ref<T>(&object);
}

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
  std::size_t operator()(const engine::Ref<T>& r) const noexcept { return std::hash<const void*>{}(r.Control()); }
};
