/*
 * Turns compile-time facts about a type into the type-erased callables of a TypeInfo. Each call
 * appends or sets one entry and returns the builder, so a description reads as a chain. The stored
 * lambdas take a void* that must point to exactly a T; they cast it to T first and only then to
 * the class that declares the member. They capture only the member pointer, so the TypeInfo can be
 * moved into the registry once the description is done.
 */
#pragma once
// TypeBuilder<T>: describes the base, fields and methods of a registered type.

#include <concepts>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/FieldBind.h"
#include "engine/core/FieldCopy.h"
#include "engine/core/TypeInfo.h"

namespace engine {

// Holds a reference to the TypeInfo, which must outlive the builder.
template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  // Fields and methods of B (registered on its own) count for T too.
  template <class B>
  requires std::derived_from<T, B> TypeBuilder& Base() {
    // Only the type index is kept and it is looked up on use, so B may be registered after T. A
    // second call replaces the first: a type has one registered base.
    info_.base = std::type_index(typeid(B));
    // A void* carries no type, so the step to B goes through T; with multiple inheritance the B
    // part can sit at another address.
    info_.toBase = [](void* self) -> void* { return static_cast<B*>(static_cast<T*>(self)); };
    return *this;
  }

  template <class C, class V>
  requires std::derived_from<T, C> TypeBuilder& Field(std::string name, V C::*member) {
    // C may be an unregistered base of T, which lets T list inherited members as its own.
    FieldInfo f;
    f.name = std::move(name);
    f.type = typeid(V);
    f.address = [member](void* self) -> void* { return &(static_cast<C*>(static_cast<T*>(self))->*member); };
    f.copy = [member](void* dst, const void* src, const ObjectRemap& remap) {
      auto& d = static_cast<C*>(static_cast<T*>(dst))->*member;
      const auto& s = static_cast<const C*>(static_cast<const T*>(src))->*member;
      FieldCopy<V>::Copy(d, s, remap);
    };
    f.bind = [member](void* self, const nlohmann::ordered_json& value, FieldBinder& binder) {
      return FieldBind<V>::Bind(static_cast<C*>(static_cast<T*>(self))->*member, value, binder);
    };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  // Methods with no parameter or one string, int or float; the result is dropped.
  template <class C, class R>
  requires std::derived_from<T, C> TypeBuilder& Method(std::string name, R (C::*fn)()) {
    // The argument is ignored, so a listener that carries one can still call a method without
    // parameters.
    return AddMethod(std::move(name), MethodParam::None,
                     [fn](void* self, const InvokeArg&) { (Self<C>(self)->*fn)(); });
  }
  template <class C, class R>
  requires std::derived_from<T, C> TypeBuilder& Method(std::string name, R (C::*fn)() const) {
    return AddMethod(std::move(name), MethodParam::None,
                     [fn](void* self, const InvokeArg&) { (Self<C>(self)->*fn)(); });
  }
  template <class C, class R, class P>
  requires std::derived_from<T, C> TypeBuilder& Method(std::string name, R (C::*fn)(P)) {
    return AddMethod(std::move(name), ParamOf<P>(),
                     [fn](void* self, const InvokeArg& arg) { (Self<C>(self)->*fn)(ArgAs<P>(arg)); });
  }
  template <class C, class R, class P>
  requires std::derived_from<T, C> TypeBuilder& Method(std::string name, R (C::*fn)(P) const) {
    return AddMethod(std::move(name), ParamOf<P>(),
                     [fn](void* self, const InvokeArg& arg) { (Self<C>(self)->*fn)(ArgAs<P>(arg)); });
  }

  TypeInfo& Info() { return info_; }

 private:
  template <class C>
  static C* Self(void* self) {
    return static_cast<C*>(static_cast<T*>(self));
  }

  template <class P>
  static constexpr MethodParam ParamOf() {
    using V = std::remove_cvref_t<P>;
    // References and const are stripped first, so `const std::string&` counts as String; a double
    // or bool parameter stops the build below.
    if constexpr (std::is_same_v<V, std::string>) {
      return MethodParam::String;
    } else if constexpr (std::is_same_v<V, int>) {
      return MethodParam::Int;
    } else if constexpr (std::is_same_v<V, float>) {
      return MethodParam::Float;
    } else {
      static_assert(std::is_same_v<V, std::string>, "a registered method takes nothing, a string, an int or a float");
      return MethodParam::None;
    }
  }

  template <class P>
  static decltype(auto) ArgAs(const InvokeArg& arg) {
    using V = std::remove_cvref_t<P>;
    if constexpr (std::is_same_v<V, std::string>) {
      // The parentheses make decltype(auto) yield a reference to the text instead of a copy. The
      // parameter type alone decides which member of `arg` is read.
      return (arg.text);
    } else if constexpr (std::is_same_v<V, int>) {
      return arg.integer;
    } else {
      return arg.number;
    }
  }

  template <class F>
  TypeBuilder& AddMethod(std::string name, MethodParam param, F call) {
    info_.methods.push_back({std::move(name), param, std::move(call)});
    return *this;
  }

  TypeInfo& info_;
};

}  // namespace engine
