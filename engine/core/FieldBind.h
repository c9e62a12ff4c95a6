#pragma once
// How a registered field is set from a data value (JSON): FieldBind<V>::Bind(field, value, binder)
// sets `field` and returns true, or logs an error through the binder and leaves the field as it
// was. Scalars, texts, enums (by name or value), the maths types (number lists; colours also as
// "#RRGGBB[AA]"), Ref<T> ({"ref"}, {"asset"}, {"resource"}, null), std::vector, registered
// structs (objects by field name) and SerializedEvent ({"listeners": [...]}) are understood.

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/FieldBinder.h"
#include "engine/core/Ref.h"
#include "engine/core/SerializedEvent.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector3Int.h"
#include "engine/math/Vector4.h"

namespace engine {

namespace detail {

using BindJson = nlohmann::ordered_json;

// Short text of a value for messages.
std::string DescribeValue(const BindJson& value);
bool BindFail(FieldBinder& binder, std::string_view expected, const BindJson& value);

bool BindDouble(double& out, const BindJson& value, FieldBinder& binder);
bool BindInteger(std::int64_t& out, std::int64_t min, std::uint64_t max, const BindJson& value, FieldBinder& binder);
// Enum of registered type `type` by name or declared value; unregistered: any value in range.
bool BindEnum(std::int64_t& out, std::type_index type, std::int64_t min, std::uint64_t max, const BindJson& value,
              FieldBinder& binder);
// A registered struct: each member of the object binds its field; unknown members warn.
bool BindStruct(std::type_index type, void* self, const BindJson& value, FieldBinder& binder);
bool BindFloats(float* out, std::size_t n, const BindJson& value, FieldBinder& binder, std::string_view expected);
bool BindColor(Color& out, const BindJson& value, FieldBinder& binder);
// Persistent listeners of an event: target (resolved), method, argument, dynamic flag.
bool BindListeners(std::vector<PersistentListener>& out, const BindJson& value, FieldBinder& binder);
// {"ref"}, {"asset"}, {"resource"} resolved through the binder; null gives nullptr and true.
bool BindObject(Object*& out, const BindJson& value, FieldBinder& binder, const FieldBinder::Accepts& accepts,
                std::type_index wanted);


}  // namespace detail

template <class V, class = void>
struct FieldBind {
  static bool Bind(V& field, const detail::BindJson& value, FieldBinder& binder) {
    if constexpr (std::is_same_v<V, bool>) {
      if (!value.is_boolean()) return detail::BindFail(binder, "true or false", value);
      field = value.template get<bool>();
      return true;
    } else if constexpr (std::is_enum_v<V>) {
      using U = std::underlying_type_t<V>;
      std::int64_t v = 0;
      if (!detail::BindEnum(v, typeid(V), static_cast<std::int64_t>(std::numeric_limits<U>::min()),
                            static_cast<std::uint64_t>(std::numeric_limits<U>::max()), value, binder))
        return false;
      field = static_cast<V>(static_cast<U>(v));
      return true;
    } else if constexpr (std::is_integral_v<V>) {
      std::int64_t v = 0;
      if (!detail::BindInteger(v, static_cast<std::int64_t>(std::numeric_limits<V>::min()),
                               static_cast<std::uint64_t>(std::numeric_limits<V>::max()), value, binder))
        return false;
      field = static_cast<V>(v);
      return true;
    } else if constexpr (std::is_floating_point_v<V>) {
      double v = 0;
      if (!detail::BindDouble(v, value, binder)) return false;
      if constexpr (std::is_same_v<V, float>) {
        if (std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max()))
          return detail::BindFail(binder, "a number in the float range", value);
      }
      field = static_cast<V>(v);
      return true;
    } else if constexpr (std::is_same_v<V, std::string>) {
      if (!value.is_string()) return detail::BindFail(binder, "a text", value);
      field = value.template get_ref<const std::string&>();
      return true;
    } else if constexpr (std::is_class_v<V> && std::is_default_constructible_v<V> && std::is_copy_assignable_v<V>) {
      // A registered struct, bound on a copy so that a failure leaves the field whole.
      V copy = field;
      if (!detail::BindStruct(typeid(V), &copy, value, binder)) return false;
      field = std::move(copy);
      return true;
    } else {
      binder.Error("this field's type cannot be read from data");
      return false;
    }
  }
};

#define ENGINE_FIELD_BIND_FLOATS(Type, N, Expected)                                          \
  template <>                                                                                \
  struct FieldBind<Type> {                                                                   \
    static bool Bind(Type& field, const detail::BindJson& value, FieldBinder& binder) {      \
      float f[N];                                                                            \
      if (!detail::BindFloats(f, N, value, binder, Expected)) return false;                  \
      field = Make(f);                                                                       \
      return true;                                                                           \
    }                                                                                        \
    static Type Make(const float* f);                                                        \
  };
ENGINE_FIELD_BIND_FLOATS(Vector2, 2, "a list of 2 numbers")
ENGINE_FIELD_BIND_FLOATS(Vector3, 3, "a list of 3 numbers")
ENGINE_FIELD_BIND_FLOATS(Vector4, 4, "a list of 4 numbers")
ENGINE_FIELD_BIND_FLOATS(Quaternion, 4, "a list of 4 numbers (x, y, z, w)")
ENGINE_FIELD_BIND_FLOATS(Rect, 4, "a list of 4 numbers (x, y, width, height)")
#undef ENGINE_FIELD_BIND_FLOATS

inline Vector2 FieldBind<Vector2>::Make(const float* f) { return {f[0], f[1]}; }
inline Vector3 FieldBind<Vector3>::Make(const float* f) { return {f[0], f[1], f[2]}; }
inline Vector4 FieldBind<Vector4>::Make(const float* f) { return {f[0], f[1], f[2], f[3]}; }
inline Quaternion FieldBind<Quaternion>::Make(const float* f) { return Quaternion(f[0], f[1], f[2], f[3]).Normalized(); }
inline Rect FieldBind<Rect>::Make(const float* f) { return {f[0], f[1], f[2], f[3]}; }

template <>
struct FieldBind<Color> {
  static bool Bind(Color& field, const detail::BindJson& value, FieldBinder& binder) {
    return detail::BindColor(field, value, binder);
  }
};

template <>
struct FieldBind<Vector2Int> {
  static bool Bind(Vector2Int& field, const detail::BindJson& value, FieldBinder& binder) {
    if (!value.is_array() || value.size() != 2) return detail::BindFail(binder, "a list of 2 integers", value);
    Vector2Int v;
    if (!FieldBind<std::int32_t>::Bind(v.x, value[0], binder) || !FieldBind<std::int32_t>::Bind(v.y, value[1], binder))
      return false;
    field = v;
    return true;
  }
};

template <>
struct FieldBind<Vector3Int> {
  static bool Bind(Vector3Int& field, const detail::BindJson& value, FieldBinder& binder) {
    if (!value.is_array() || value.size() != 3) return detail::BindFail(binder, "a list of 3 integers", value);
    Vector3Int v;
    if (!FieldBind<std::int32_t>::Bind(v.x, value[0], binder) || !FieldBind<std::int32_t>::Bind(v.y, value[1], binder) ||
        !FieldBind<std::int32_t>::Bind(v.z, value[2], binder))
      return false;
    field = v;
    return true;
  }
};

template <class T>
struct FieldBind<Ref<T>> {
  static bool Bind(Ref<T>& field, const detail::BindJson& value, FieldBinder& binder) {
    Object* found = nullptr;
    const FieldBinder::Accepts accepts = [](Object& o) { return dynamic_cast<T*>(&o) != nullptr; };
    if (!detail::BindObject(found, value, binder, accepts, typeid(T))) return false;
    if (!found) {
      field = Ref<T>();
    } else if constexpr (std::is_base_of_v<Object, T>) {
      field = Ref<T>(typeid(*found) == typeid(T) ? static_cast<T*>(found) : dynamic_cast<T*>(found));
    } else {
      field = Ref<T>(dynamic_cast<T*>(found));
    }
    return true;
  }
};

template <class X, class Alloc>
struct FieldBind<std::vector<X, Alloc>> {
  static bool Bind(std::vector<X, Alloc>& field, const detail::BindJson& value, FieldBinder& binder) {
    if (!value.is_array()) return detail::BindFail(binder, "a list", value);
    std::vector<X, Alloc> items(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
      FieldBinder::Scope at(binder, i);
      if constexpr (std::is_same_v<X, bool>) {
        bool b = false;
        if (!FieldBind<bool>::Bind(b, value[i], binder)) return false;
        items[i] = b;
      } else {
        if (!FieldBind<X>::Bind(items[i], value[i], binder)) return false;
      }
    }
    field = std::move(items);
    return true;
  }
};

// A map by text keys from a JSON object; one bad value keeps the whole map as it was.
template <class X, class Less, class Alloc>
struct FieldBind<std::map<std::string, X, Less, Alloc>> {
  static bool Bind(std::map<std::string, X, Less, Alloc>& field, const detail::BindJson& value, FieldBinder& binder) {
    if (!value.is_object()) return detail::BindFail(binder, "an object", value);
    std::map<std::string, X, Less, Alloc> items;
    for (auto it = value.begin(); it != value.end(); ++it) {
      FieldBinder::Scope at(binder, std::string_view(it.key()));
      X item{};
      if (!FieldBind<X>::Bind(item, it.value(), binder)) return false;
      items.insert_or_assign(it.key(), std::move(item));
    }
    field = std::move(items);
    return true;
  }
};

template <class... A>
struct FieldBind<SerializedEvent<A...>> {
  static bool Bind(SerializedEvent<A...>& field, const detail::BindJson& value, FieldBinder& binder) {
    std::vector<PersistentListener> listeners;
    if (!detail::BindListeners(listeners, value, binder)) return false;
    field.ClearPersistent();
    for (auto& l : listeners) field.Persistent().push_back(std::move(l));
    return true;
  }
};

}  // namespace engine

namespace engine {

struct FieldInfo;
struct TypeInfo;

// Where a field of `info` (or of a registered base) lives: the field, and how many base steps
// lead from an instance of `info` to its owner. `field` is null for an unknown name.
struct FieldSlot {
  const FieldInfo* field = nullptr;
  int depth = 0;
};
FieldSlot FindFieldSlot(const TypeInfo& info, std::string_view name);
// Binds one member through its slot (an unknown one warns); false when it did not bind.
bool BindFieldSlot(const TypeInfo& info, const FieldSlot& slot, void* self, std::string_view name,
                   const detail::BindJson& value, FieldBinder& binder);

// Binds each member of `object` to the field of that name of `info` (bases included) on `self`;
// an unknown member warns, a bad value logs an error and the other fields still bind. False when
// `object` is not an object or any value failed.
bool BindRegisteredFields(const TypeInfo& info, void* self, const detail::BindJson& object, FieldBinder& binder);

}  // namespace engine
