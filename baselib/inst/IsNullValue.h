#pragma once
// The null test the instantiation package applies to keys and values of any type: an unset
// handle, a null pointer or an empty optional is null; plain values never are. A destroyed engine
// object whose handle is still set is not null here (plain reference test).

#include <memory>
#include <optional>

namespace Qarn::Inst {

template <class T>
constexpr bool IsNullValue(const T& value) {
  if constexpr (requires { value.IsSet(); }) {
    return !value.IsSet();
  } else if constexpr (requires { value.has_value(); }) {
    return !value.has_value();
  } else if constexpr (requires { value == nullptr; }) {
    return value == nullptr;
  } else {
    return false;
  }
}

}  // namespace Qarn::Inst
