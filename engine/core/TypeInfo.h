#pragma once
// What the type registry knows of one registered type.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/InvokeArg.h"
#include "engine/core/ObjectRemap.h"

namespace engine {

class Component;
class FieldBinder;
class Object;

enum class TypeKind { Component, Struct, Enum };

// The parameter a registered method takes.
enum class MethodParam { None, String, Int, Float };

struct FieldInfo {
  std::string name;
  std::type_index type = typeid(void);
  // Address of the field inside an instance of the registering type.
  std::function<void*(void* self)> address;
  // Copies the field from `src` to `dst` (instances of the registering type).
  std::function<void(void* dst, const void* src, const ObjectRemap& remap)> copy;
  // Sets the field of `self` from a data value (FieldBind); false, logged, leaves it unchanged.
  std::function<bool(void* self, const nlohmann::ordered_json& value, FieldBinder& binder)> bind;
};

struct MethodInfo {
  std::string name;
  MethodParam param = MethodParam::None;
  std::function<void(void* self, const InvokeArg& arg)> call;
};

struct EnumValueInfo {
  std::string name;
  std::int64_t value = 0;
};

struct TypeInfo {
  std::string name;
  TypeKind kind = TypeKind::Struct;
  std::type_index type = typeid(void);

  // The registered base, and how an instance pointer becomes a base pointer.
  std::optional<std::type_index> base;
  std::function<void*(void* self)> toBase;

  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;
  std::vector<EnumValueInfo> enumValues;

  // Components: makes a new instance (empty for abstract or built-in types), and finds the
  // instance pointer of an object of this type.
  std::function<std::unique_ptr<Component>()> create;
  std::function<void*(Object* object)> fromObject;
};

}  // namespace engine
