#pragma once
// Delegate<R(A...)>: a callable target with identity, so that a fresh delegate made from the
// same receiver and method equals the subscribed one.
//
//   Delegate<void(int)> d(this, &Panel::OnValue);   // receiver + member pointer, nothing allocated
//   Delegate<void(int)> f(&Log);                    // a free function
//   auto c = Delegate<void(int)>::FromCallable([](int) {});  // equal to its copies only
//
// Member delegates are equal when their methods have the same declaring class and compare equal
// and the receivers are one object (the same address as that class). A receiver that is an
// engine Object is held weakly: once it is destroyed the delegate is dead, is not called and
// gives R{}. Other receivers must be removed before they die.

#include <concepts>
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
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
  Delegate(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)

  template <class C, class M>
    requires std::derived_from<C, M>
  Delegate(C* receiver, R (M::*method)(A...)) {  // NOLINT(google-explicit-constructor)
    if (receiver == nullptr || method == nullptr) return;
    BindMember<M>(static_cast<M*>(receiver), method, WatchOf(receiver));
  }
  template <class C, class M>
    requires std::derived_from<C, M>
  Delegate(const C* receiver, R (M::*method)(A...) const) {  // NOLINT(google-explicit-constructor)
    if (receiver == nullptr || method == nullptr) return;
    BindMember<const M>(static_cast<const M*>(receiver), method, WatchOf(receiver));
  }

  Delegate(R (*function)(A...)) {  // NOLINT(google-explicit-constructor)
    if (function == nullptr) return;
    using P = R (*)(A...);
    StoreMethod(function);
    invoke_ = &InvokeFunction;
    sameMethod_ = &SameMethod<P>;
  }

  // A delegate over any callable (kept in one shared allocation); it equals only its own copies.
  template <class F>
  static Delegate FromCallable(F callable) {
    Delegate d;
    auto holder = std::make_shared<F>(std::move(callable));
    d.receiver_ = holder.get();
    d.callable_ = std::move(holder);
    d.invoke_ = &InvokeCallable<F>;
    return d;
  }

  // An empty or dead delegate is not called and gives R{}.
  R operator()(A... args) const {
    if (direct_ != nullptr && !object_.IsSet()) return direct_(receiver_, std::forward<A>(args)...);
    if (invoke_ == nullptr) return Default();
    return invoke_(*this, std::forward<A>(args)...);
  }

  // Bound (its receiver may have died since).
  explicit operator bool() const { return invoke_ != nullptr; }
  bool IsEmpty() const { return invoke_ == nullptr; }
  // Bound, and its receiver (when it is an engine Object) not destroyed.
  bool IsAlive() const { return invoke_ != nullptr && (!object_.IsSet() || object_.IsAlive()); }

  friend bool operator==(const Delegate& a, const Delegate& b) {
    if (a.invoke_ != b.invoke_ || a.receiver_ != b.receiver_ || !(a.object_ == b.object_)) return false;
    if (a.invoke_ == nullptr) return true;
    if (a.sameMethod_ != b.sameMethod_) return false;
    return a.sameMethod_ == nullptr || a.sameMethod_(a, b);
  }
  // Equal delegates hash alike (the method, the receiver and its object).
  std::size_t HashCode() const {
    std::size_t h = std::hash<Invoker>{}(invoke_);
    h ^= std::hash<const void*>{}(receiver_) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    h ^= std::hash<long long>{}(object_.Id()) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
  }

 private:
  using Invoker = R (*)(const Delegate&, A...);
  using Comparer = bool (*)(const Delegate&, const Delegate&);
  using Direct = R (*)(void*, A...);
  static constexpr std::size_t kMethodSize = 2 * sizeof(void*);

  static R Default() {
    if constexpr (std::is_void_v<R>) {
      return;
    } else {
      return R{};
    }
  }

  // The receiver as an engine Object, when it is one.
  template <class C>
  static const Object* WatchOf(C* receiver) {
    if constexpr (std::is_base_of_v<Object, std::remove_const_t<C>>) {
      return receiver;
    } else if constexpr (std::is_polymorphic_v<C>) {
      return dynamic_cast<const Object*>(receiver);
    } else {
      return nullptr;
    }
  }

  template <class P>
  void StoreMethod(P method) {
    static_assert(sizeof(P) <= kMethodSize && std::is_trivially_copyable_v<P>);
    std::memcpy(method_, &method, sizeof(P));
  }
  template <class P>
  P LoadMethod() const {
    P method;
    std::memcpy(&method, method_, sizeof(P));
    return method;
  }

  // With GCC a non-virtual method that needs no adjustment of the receiver is resolved now to
  // its function (GCC's bound member function extension), so that a call is one indirect call
  // like a virtual call. The representation check keeps every other method (virtual ones are
  // found at each call, for the receiver's type then) on the member-pointer call.
  template <class M, class P>
  void ResolveDirect([[maybe_unused]] M* receiver, [[maybe_unused]] P method) {
#if defined(__GNUC__) && !defined(__clang__)
    static_assert(sizeof(P) == 2 * sizeof(void*));
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
#pragma GCC diagnostic ignored "-Wpedantic"
    const Direct resolved = reinterpret_cast<Direct>(receiver->*method);
#pragma GCC diagnostic pop
    void* words[2];
    std::memcpy(words, &method, sizeof words);
    if (words[0] == reinterpret_cast<void*>(resolved) && words[1] == nullptr) direct_ = resolved;
#endif
  }

  template <class M, class P>
  void BindMember(M* receiver, P method, const Object* watched) {
    receiver_ = const_cast<std::remove_const_t<M>*>(receiver);
    StoreMethod(method);
    sameMethod_ = &SameMethod<P>;
    ResolveDirect(receiver, method);
    if (watched == nullptr) {
      invoke_ = &InvokeMember<M, P>;
      return;
    }
    object_ = Ref<Object>(const_cast<Object*>(watched));
    invoke_ = &InvokeWatchedMember<M, P>;
  }

  template <class M, class P>
  static R InvokeMember(const Delegate& d, A... args) {
    return (static_cast<M*>(d.receiver_)->*d.LoadMethod<P>())(std::forward<A>(args)...);
  }
  template <class M, class P>
  static R InvokeWatchedMember(const Delegate& d, A... args) {
    if (!d.object_.IsAlive()) return Default();
    if (d.direct_ != nullptr) return d.direct_(d.receiver_, std::forward<A>(args)...);
    return InvokeMember<M, P>(d, std::forward<A>(args)...);
  }
  static R InvokeFunction(const Delegate& d, A... args) {
    return d.LoadMethod<R (*)(A...)>()(std::forward<A>(args)...);
  }
  template <class F>
  static R InvokeCallable(const Delegate& d, A... args) {
    if constexpr (std::is_void_v<R>) {
      (*static_cast<F*>(d.receiver_))(std::forward<A>(args)...);
    } else {
      return (*static_cast<F*>(d.receiver_))(std::forward<A>(args)...);
    }
  }
  template <class P>
  static bool SameMethod(const Delegate& a, const Delegate& b) {
    return a.LoadMethod<P>() == b.LoadMethod<P>();
  }

  Invoker invoke_ = nullptr;  // null: empty
  Direct direct_ = nullptr;   // the resolved method, when it could be
  Comparer sameMethod_ = nullptr;
  void* receiver_ = nullptr;  // the receiver as its method's class, or the callable
  alignas(void*) unsigned char method_[kMethodSize] = {};
  std::shared_ptr<void> callable_;  // FromCallable only
  Ref<Object> object_;              // set when the receiver is an engine Object
};

}  // namespace engine
