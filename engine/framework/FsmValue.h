#pragma once
// The kinds of value a state machine keeps under a name.

#include <string>
#include <type_traits>
#include <variant>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine::fsm {

using FsmValue = std::variant<bool, int, float, std::string, Vector2, Vector3>;

namespace detail {

template <class V, class Variant>
struct IsAlternative;
template <class V, class... K>
struct IsAlternative<V, std::variant<K...>> : std::bool_constant<(std::is_same_v<V, K> || ...)> {};

// The stored kind for a value of type V: C strings are kept as std::string.
template <class V>
struct StoredKind {
  using Decayed = std::decay_t<V>;
  using type = std::conditional_t<std::is_same_v<Decayed, const char*> || std::is_same_v<Decayed, char*>, std::string,
                                  std::remove_cvref_t<V>>;
};

}  // namespace detail

// True for the kinds a machine stores: bool, int, float, std::string, Vector2, Vector3.
template <class V>
inline constexpr bool kIsFsmValueKind = detail::IsAlternative<V, FsmValue>::value;

template <class V>
using FsmStoredKind = typename detail::StoredKind<V>::type;

}  // namespace engine::fsm
