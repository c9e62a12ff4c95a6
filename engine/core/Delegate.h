#pragma once
// Delegate<R(A...)>: a callable target with identity, so that a fresh delegate made from the
// same receiver and method equals the subscribed one. A receiver that is an Object is held
// weakly: once it is destroyed the delegate is dead and calling it does nothing.

#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

template <class Signature>
class Delegate;

template <class R, class... A>
class Delegate<R(A...)> {
 public:
  Delegate() = default;

  template <class C, class M>
  requires std::derived_from<C, M> Delegate(C* receiver, R (M::*method)(A...)) {
    InitMember<C, M, false>(receiver, method);
  }
  template <class C, class M>
  requires std::derived_from<C, M> Delegate(const C* receiver, R (M::*method)(A...) const) {
    InitMember<const C, M, true>(receiver, method);
  }

  Delegate(R (*fn)(A...)) : kind_(fn ? Kind::Function : Kind::Empty), function_(fn) {  // NOLINT
    if (fn) call_ = fn;
  }

  // A delegate over any callable; it equals only its own copies.
  template <class F>
  static Delegate FromCallable(F fn) {
    Delegate d;
    d.kind_ = Kind::Callable;
    d.call_ = std::function<R(A...)>(std::move(fn));
    d.identity_ = std::make_shared<char>(0);
    return d;
  }

  // A dead or empty delegate is not called and gives R{}.
  R operator()(A... args) const {
    if (!IsAlive()) {
      if constexpr (std::is_void_v<R>) {
        return;
      } else {
        return R{};
      }
    }
    return call_(std::forward<A>(args)...);
  }

  bool IsAlive() const {
    if (kind_ == Kind::Empty || !call_) return false;
    if (weakReceiver_) return receiverRef_.IsAlive();
    return true;
  }
  bool IsEmpty() const { return kind_ == Kind::Empty; }

  friend bool operator==(const Delegate& a, const Delegate& b) {
    if (a.kind_ != b.kind_) return false;
    switch (a.kind_) {
      case Kind::Empty:
        return true;
      case Kind::Function:
        return a.function_ == b.function_;
      case Kind::Callable:
        return a.identity_ == b.identity_;
      case Kind::Member:
        if (*a.methodType_ != *b.methodType_ || !a.methodEquals_(a.method_.get(), b.method_.get())) return false;
        if (a.weakReceiver_ != b.weakReceiver_) return false;
        return a.weakReceiver_ ? a.receiverId_ == b.receiverId_ : a.receiverAddress_ == b.receiverAddress_;
    }
    return false;
  }

 private:
  enum class Kind { Empty, Function, Callable, Member };

  template <class Pmf>
  static bool MethodEquals(const void* a, const void* b) {
    return *static_cast<const Pmf*>(a) == *static_cast<const Pmf*>(b);
  }

  template <class C, class M, bool IsConst, class Pmf>
  void InitMember(C* receiver, Pmf method) {
    if (!receiver || !method) return;
    using Target = std::conditional_t<IsConst, const M, M>;
    Target* target = receiver;
    kind_ = Kind::Member;
    method_ = std::make_shared<Pmf>(method);
    methodEquals_ = &MethodEquals<Pmf>;
    methodType_ = &typeid(Pmf);
    call_ = [target, method](A... args) -> R { return (target->*method)(std::forward<A>(args)...); };
    const Object* object = nullptr;
    if constexpr (std::is_polymorphic_v<C>) {
      object = dynamic_cast<const Object*>(receiver);
      receiverAddress_ = dynamic_cast<const void*>(receiver);
    } else {
      receiverAddress_ = static_cast<const void*>(static_cast<const M*>(receiver));
    }
    if (object) {
      weakReceiver_ = true;
      receiverId_ = object->Id();
      receiverRef_ = Ref<Object>(const_cast<Object*>(object));
    }
  }

  Kind kind_ = Kind::Empty;
  std::function<R(A...)> call_;
  R (*function_)(A...) = nullptr;
  std::shared_ptr<char> identity_;
  std::shared_ptr<const void> method_;
  bool (*methodEquals_)(const void*, const void*) = nullptr;
  const std::type_info* methodType_ = nullptr;  // the method's class and signature
  const void* receiverAddress_ = nullptr;
  bool weakReceiver_ = false;
  InstanceId receiverId_ = 0;
  Ref<Object> receiverRef_;
};

}  // namespace engine
