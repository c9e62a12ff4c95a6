#pragma once
// Named values of one state machine; they survive changes of state.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/framework/FsmValue.h"

namespace engine::fsm {

class FsmData {
 public:
  // Stores `value` under `name`, replacing any value of any kind.
  template <class V>
  void Set(std::string name, V&& value) {
    using Kind = FsmStoredKind<V>;
    static_assert(kIsFsmValueKind<Kind>, "machine data is bool, int, float, std::string, Vector2 or Vector3");
    values_.insert_or_assign(std::move(name), FsmValue(std::in_place_type<Kind>, std::forward<V>(value)));
  }

  // The value under `name` when it is of kind V; nullopt when absent or of another kind.
  template <class V>
  std::optional<V> Get(std::string_view name) const {
    static_assert(kIsFsmValueKind<V>, "machine data is bool, int, float, std::string, Vector2 or Vector3");
    auto it = values_.find(name);
    if (it == values_.end()) return std::nullopt;
    if (const V* v = std::get_if<V>(&it->second)) return *v;
    return std::nullopt;
  }

  const FsmValue* Find(std::string_view name) const;
  bool Has(std::string_view name) const { return values_.find(name) != values_.end(); }
  bool Remove(std::string_view name);
  void Clear() { values_.clear(); }
  std::size_t Count() const { return values_.size(); }

 private:
  std::map<std::string, FsmValue, std::less<>> values_;
};

}  // namespace engine::fsm
