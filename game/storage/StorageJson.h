#pragma once
// Reading and writing module members. A member missing from a stored text keeps its value; a
// member of the wrong kind, an integer outside its field's range or a number too large for a
// float field is an error (engine::json::Error): never a cut, wrapped or undefined value.

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/json/Json.h"

namespace LocalStorage::StorageJson {

using engine::json::Json;

// `v` as a T (bool, an integer type, float, std::string or std::optional<std::string>, where
// null reads as none); `what` names it in the error.
template <class T>
T Value(const Json& v, std::string_view what) {
  const auto fail = [what](const char* why) { return engine::json::Error(std::string(what) + " " + why); };
  if constexpr (std::is_same_v<T, std::optional<std::string>>) {
    if (v.is_null()) return std::nullopt;
    if (!v.is_string()) throw fail("is not a text or null");
    return v.get<std::string>();
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!v.is_string()) throw fail("is not a text");
    return v.get<std::string>();
  } else if constexpr (std::is_same_v<T, bool>) {
    if (!v.is_boolean()) throw fail("is not a bool");
    return v.get<bool>();
  } else if constexpr (std::is_integral_v<T>) {
    if (!v.is_number_integer()) throw fail("is not an integer");
    if (v.is_number_unsigned()) {
      const auto u = v.get<std::uint64_t>();
      if (!std::in_range<T>(u)) throw fail("is out of its field's range");
      return static_cast<T>(u);
    }
    const auto s = v.get<std::int64_t>();
    if (!std::in_range<T>(s)) throw fail("is out of its field's range");
    return static_cast<T>(s);
  } else {
    static_assert(std::is_same_v<T, float>, "a storage member is a bool, an integer, a float or a text");
    if (!v.is_number()) throw fail("is not a number");
    const double d = v.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(FLT_MAX)) throw fail("does not fit a float");
    return static_cast<float>(d);
  }
}

// A dictionary key written in decimal, as a K.
template <class K>
K Key(const std::string& name) {
  long long parsed = 0;
  const char* end = name.data() + name.size();
  const auto [stop, ec] = std::from_chars(name.data(), end, parsed);
  if (name.empty() || ec != std::errc() || stop != end)
    throw engine::json::Error("dictionary key '" + name + "' is not a number");
  if (!std::in_range<K>(parsed)) throw engine::json::Error("dictionary key '" + name + "' is out of range");
  return static_cast<K>(parsed);
}

// Writes one member: numbers and bools as they are, floats by their shortest text, an unset
// text as null, a container as its own JSON.
template <class T>
void Put(Json& j, const char* name, const T& v) {
  if constexpr (std::is_same_v<T, float>) {
    j[name] = engine::json::FromFloat(v);
  } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
    if (v)
      j[name] = *v;
    else
      j[name] = nullptr;
  } else if constexpr (std::is_arithmetic_v<T>) {
    j[name] = v;
  } else {
    j[name] = v.ToJson();
  }
}

// Reads one member when `j` has it.
template <class T>
void Take(const Json& j, const char* name, T& field) {
  auto it = j.find(name);
  if (it == j.end()) return;
  if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::optional<std::string>>) {
    field = Value<T>(*it, name);
  } else {
    try {
      field.FromJson(*it);
    } catch (const engine::json::Error& e) {
      throw engine::json::Error(std::string(name) + ": " + e.what());
    }
  }
}

}  // namespace LocalStorage::StorageJson
