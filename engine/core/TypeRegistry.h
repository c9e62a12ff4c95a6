#pragma once
// TypeRegistry: our reflection. Components, structs and enums are registered by name with their
// fields and methods, so that objects can be cloned, bound from data and called by method name.

#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/InvokeArg.h"
#include "engine/core/Object.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/TypeInfo.h"

namespace engine {

class Component;

class TypeRegistry {
 public:
  TypeRegistry() = default;
  TypeRegistry(const TypeRegistry&) = delete;
  TypeRegistry& operator=(const TypeRegistry&) = delete;

  // The process-wide registry that the folders' Register...Types functions fill.
  static TypeRegistry& Instance();

  template <class T, class F = void (*)(TypeBuilder<T>&)>
  TypeInfo* Component(std::string typeName, F describe = nullptr) {
    static_assert(std::is_base_of_v<engine::Component, T>, "Component<T> needs a component type");
    TypeInfo info = MakeInfo<T>(std::move(typeName), TypeKind::Component);
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
      info.create = []() -> std::unique_ptr<engine::Component> {
        auto made = std::make_unique<T>();
        // A folder above core prepares the components it knows through an overload
        // PrepareMadeComponent(T&) found by argument-dependent lookup (the scene's behaviours
        // learn which per-frame hooks their type overrides).
        if constexpr (requires(T& c) { PrepareMadeComponent(c); }) PrepareMadeComponent(*made);
        return made;
      };
    }
    info.fromObject = [](Object* o) -> void* { return dynamic_cast<T*>(o); };
    Describe<T>(info, describe);
    return Add(std::move(info));
  }

  template <class T, class F = void (*)(TypeBuilder<T>&)>
  TypeInfo* Struct(std::string typeName, F describe = nullptr) {
    TypeInfo info = MakeInfo<T>(std::move(typeName), TypeKind::Struct);
    Describe<T>(info, describe);
    return Add(std::move(info));
  }

  template <class E>
  requires std::is_enum_v<E> TypeInfo* Enum(std::string typeName, std::vector<std::pair<std::string, E>> values) {
    TypeInfo info = MakeInfo<E>(std::move(typeName), TypeKind::Enum);
    for (auto& [name, value] : values) {
      info.enumValues.push_back({std::move(name), static_cast<std::int64_t>(value)});
    }
    return Add(std::move(info));
  }

  const TypeInfo* Find(std::string_view typeName) const;
  const TypeInfo* Find(std::type_index type) const;
  template <class T>
  const TypeInfo* Find() const {
    return Find(std::type_index(typeid(T)));
  }
  // The registration of the object's dynamic type.
  const TypeInfo* FindFor(const Object& object) const;
  // The registered base of `info`, if any.
  const TypeInfo* BaseOf(const TypeInfo& info) const;

  // Calls the registered method of that name on the object's dynamic type (or a registered
  // base). False when the object is dead, its type is not registered or has no such method.
  // An exception thrown by the method propagates.
  bool Invoke(Object& object, std::string_view method, const InvokeArg& arg = {}) const;
  bool HasMethod(const Object& object, std::string_view method) const;

  // Every field of `info` and its registered bases (bases first), with the address of the field
  // in `self` (an instance of `info`'s type).
  void ForEachField(const TypeInfo& info, void* self, const std::function<void(const FieldInfo&, void*)>& fn) const;
  // Copies every registered field of `src` onto `dst` (both of `info`'s type).
  void CopyFields(const TypeInfo& info, void* dst, const void* src, const ObjectRemap& remap) const;

  // Name of an enum value; nullopt when the enum or the value is unknown.
  template <class E>
  std::optional<std::string> EnumName(E value) const {
    const TypeInfo* info = Find<E>();
    if (!info) return std::nullopt;
    for (const auto& v : info->enumValues)
      if (v.value == static_cast<std::int64_t>(value)) return v.name;
    return std::nullopt;
  }
  template <class E>
  std::optional<E> EnumValue(std::string_view name) const {
    const TypeInfo* info = Find<E>();
    if (!info) return std::nullopt;
    for (const auto& v : info->enumValues)
      if (v.name == name) return static_cast<E>(v.value);
    return std::nullopt;
  }

  std::size_t Size() const { return types_.size(); }

 private:
  template <class T>
  static TypeInfo MakeInfo(std::string typeName, TypeKind kind) {
    TypeInfo info;
    info.name = std::move(typeName);
    info.kind = kind;
    info.type = std::type_index(typeid(T));
    return info;
  }

  template <class T, class F>
  static void Describe(TypeInfo& info, F& describe) {
    if constexpr (std::is_pointer_v<F>) {
      if (!describe) return;
    }
    TypeBuilder<T> builder(info);
    describe(builder);
  }

  // Adds or, for the same name and type, replaces; a name or type taken by another
  // registration logs an error and keeps the first.
  TypeInfo* Add(TypeInfo info);
  const MethodInfo* FindMethod(const TypeInfo& info, std::string_view method, void*& self) const;

  std::vector<std::unique_ptr<TypeInfo>> types_;
  std::unordered_map<std::string, TypeInfo*> byName_;
  std::unordered_map<std::type_index, TypeInfo*> byType_;
};

}  // namespace engine
