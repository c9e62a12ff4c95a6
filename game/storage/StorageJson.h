#pragma once
// Reading and writing module members: a member missing from a stored text keeps its value; a
// member of the wrong kind is an error (engine::json::Error).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/json/Json.h"

namespace LocalStorage::StorageJson {

using engine::json::Json;

inline void Put(Json& j, const char* name, int v) {
  j[name] = v;
}
inline void Put(Json& j, const char* name, std::int64_t v) {
  j[name] = v;
}
inline void Put(Json& j, const char* name, std::uint64_t v) {
  j[name] = v;
}
inline void Put(Json& j, const char* name, bool v) {
  j[name] = v;
}
inline void Put(Json& j, const char* name, float v) {
  j[name] = engine::json::FromFloat(v);
}
inline void Put(Json& j, const char* name, const std::optional<std::string>& v) {
  if (v)
    j[name] = *v;
  else
    j[name] = nullptr;
}

template <class T>
void Take(const Json& j, const char* name, T& field) {
  auto it = j.find(name);
  if (it == j.end()) return;
  try {
    if constexpr (std::is_same_v<T, std::optional<std::string>>) {
      if (it->is_null())
        field.reset();
      else
        field = it->template get<std::string>();
    } else if constexpr (std::is_same_v<T, bool>) {
      if (!it->is_boolean()) throw engine::json::Error(std::string(name) + " is not a bool");
      field = it->template get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
      if (!it->is_number_integer()) throw engine::json::Error(std::string(name) + " is not an integer");
      if constexpr (std::is_unsigned_v<T>) {
        if (it->is_number_unsigned())
          field = it->template get<T>();
        else if (it->template get<std::int64_t>() >= 0)
          field = static_cast<T>(it->template get<std::int64_t>());
        else
          throw engine::json::Error(std::string(name) + " is negative");
      } else {
        const auto wide = it->template get<std::int64_t>();
        if (it->is_number_unsigned() && it->template get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX))
          throw engine::json::Error(std::string(name) + " is out of range");
        if (wide < std::numeric_limits<T>::min() || wide > std::numeric_limits<T>::max())
          throw engine::json::Error(std::string(name) + " is out of range");
        field = static_cast<T>(wide);
      }
    } else if constexpr (std::is_floating_point_v<T>) {
      if (!it->is_number()) throw engine::json::Error(std::string(name) + " is not a number");
      field = it->template get<T>();
    } else {
      field.FromJson(*it);
    }
  } catch (const nlohmann::json::exception& e) {
    throw engine::json::Error(std::string(name) + ": " + e.what());
  }
}

}  // namespace LocalStorage::StorageJson
