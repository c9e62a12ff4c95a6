#pragma once
// Generic helpers over lists and sequences: a null-safe walk, random picks and a random subset
// from the engine's global random source, a seeded shuffle, checked and clamped indexing, the
// element with the largest or smallest key, and shallow or element-wise copies. A null list is a
// null pointer; "default" is the element type's value-initialised value.

#include <cmath>
#include <compare>
#include <concepts>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "baselib/inst/ArgumentError.h"
#include "baselib/inst/IsNullValue.h"
#include "engine/random/Random.h"
#include "engine/random/Rng.h"

namespace Com::Qarn::AppBase {

class CollectionKit {
 public:
  // Function from an element to the key by which Max and Min compare.
  template <class TSource, class TKey>
  using SelectHandler = std::function<TKey(const TSource&)>;

  // Calls the action on every element in order; nothing for a null sequence or action.
  template <class Seq, class Action>
  static void ForEach(Seq* sequence, Action&& action) {
    if (sequence == nullptr || ::Qarn::Inst::IsNullValue(action)) return;
    for (auto&& element : *sequence) action(element);
  }
  template <class Seq, class Action>
    requires(!std::is_pointer_v<std::remove_cvref_t<Seq>>)
  static void ForEach(Seq&& sequence, Action&& action) {
    ForEach(&sequence, std::forward<Action>(action));
  }

  template <class T>
  static void AddNoNull(std::vector<T>& list, T value) {
    if (!::Qarn::Inst::IsNullValue(value)) list.push_back(std::move(value));
  }

  template <class T>
  static void AddNoContains(std::vector<T>& list, T value) {
    for (const auto& e : list)
      if (e == value) return;
    list.push_back(std::move(value));
  }

  template <class Coll>
  static bool IsNullOrEmpty(const Coll* collection) {
    return collection == nullptr || std::size(*collection) == 0;
  }
  template <class Coll>
    requires(!std::is_pointer_v<Coll>)
  static bool IsNullOrEmpty(const Coll& collection) {
    return std::size(collection) == 0;
  }

  template <class T>
  static bool IsSafeRange(const std::vector<T>* list, int index) {
    return list != nullptr && index >= 0 && static_cast<std::size_t>(index) < list->size();
  }
  template <class T>
  static bool IsSafeRange(const std::vector<T>& list, int index) {
    return IsSafeRange(&list, index);
  }

  // The element at the index when it is in range, else default.
  template <class T>
  static T GetElementByIndex(const std::vector<T>* list, int index) {
    return IsSafeRange(list, index) ? (*list)[static_cast<std::size_t>(index)] : T{};
  }
  template <class T>
  static T GetElementByIndex(const std::vector<T>& list, int index) {
    return GetElementByIndex(&list, index);
  }

  // Default for a null or empty list; else the element at the index clamped to the list.
  template <class T>
  static T GetElementSafe(const std::vector<T>* list, int index) {
    if (list == nullptr || list->empty()) return T{};
    if (index < 0) return list->front();
    if (static_cast<std::size_t>(index) >= list->size()) return list->back();
    return (*list)[static_cast<std::size_t>(index)];
  }
  template <class T>
  static T GetElementSafe(const std::vector<T>& list, int index) {
    return GetElementSafe(&list, index);
  }

  // The element at an index drawn uniformly from [0, count); default for an empty list.
  template <class T>
  static T GetRandomValue(const std::vector<T>& list) {
    if (list.empty()) return T{};
    return list[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
  }

  // A uniformly drawn element among those meeting the condition (all when it is null); default
  // when none does.
  template <class T, class Condition>
  static T GetRandomValue(const std::vector<T>& list, const Condition& condition) {
    std::vector<int> indices;
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (::Qarn::Inst::IsNullValue(condition) || condition(list[i])) indices.push_back(static_cast<int>(i));
    }
    if (indices.empty()) return T{};
    return list[static_cast<std::size_t>(GetRandomValue(indices))];
  }

  // Up to n distinct elements by selection sampling, walking from the last element to the first,
  // so the result holds them in descending index order. A negative n raises ArgumentError.
  template <class T>
  static std::vector<T> GetRandomValues(const std::vector<T>& list, int n) {
    if (n < 0) throw ::Qarn::Inst::ArgumentError("Non-negative number required.", "capacity");
    std::vector<T> result;
    result.reserve(static_cast<std::size_t>(n));
    int r = n;
    for (int c = static_cast<int>(list.size()); c > 0; --c) {
      float v = engine::Random::Value();
      if (v <= static_cast<float>(r) / static_cast<float>(c)) {
        result.push_back(list[static_cast<std::size_t>(c - 1)]);
        if (r == 1) break;
        --r;
      }
    }
    return result;
  }

  // Shuffles in place; the same seed gives the same order. Without a seed the generator is
  // seeded from the engine's global random source.
  template <class T>
  static void Shuffle(std::vector<T>& list, std::optional<int> seed = std::nullopt) {
    engine::Rng random = seed ? engine::Rng(static_cast<std::uint64_t>(static_cast<std::uint32_t>(*seed)))
                              : engine::Rng::FromGlobal();
    if (list.size() < 2) return;
    for (int c = static_cast<int>(list.size()); c >= 2; --c) {
      int a = random.Range(0, c);
      std::swap(list[static_cast<std::size_t>(a)], list[static_cast<std::size_t>(c - 1)]);
    }
  }

  // The first element with the largest key; default for an empty list.
  template <class T, class TKey>
  static T Max(const std::vector<T>& list, const SelectHandler<T, TKey>& select) {
    return Best(list, select, 1);
  }
  template <class T, class Select>
  static T Max(const std::vector<T>& list, Select select) {
    return Max<T, std::invoke_result_t<Select, const T&>>(list, select);
  }

  // The first element with the smallest key; default for an empty list.
  template <class T, class TKey>
  static T Min(const std::vector<T>& list, const SelectHandler<T, TKey>& select) {
    return Best(list, select, -1);
  }
  template <class T, class Select>
  static T Min(const std::vector<T>& list, Select select) {
    return Min<T, std::invoke_result_t<Select, const T&>>(list, select);
  }

  // A new list with the same elements (shared when they are handles).
  template <class T>
  static std::vector<T> Clone(const std::vector<T>& list) {
    return list;
  }

  // A new list of each element's own Clone(), in order. Elements are values with a Clone()
  // member or handles to such objects; a null handle stays null.
  template <class T>
  static std::vector<T> DeepClone(const std::vector<T>& list) {
    std::vector<T> copy;
    copy.reserve(list.size());
    for (const auto& e : list) {
      if constexpr (requires { e.Clone(); }) {
        copy.push_back(static_cast<T>(e.Clone()));
      } else {
        copy.push_back(::Qarn::Inst::IsNullValue(e) ? T{} : static_cast<T>(e->Clone()));
      }
    }
    return copy;
  }

 private:
  // Three-way comparison of two keys: the key's own CompareTo when it has one; floating-point
  // keys order NaN below every number and equal to NaN.
  template <class K>
  static int Compare(const K& a, const K& b) {
    if constexpr (requires { a.CompareTo(b); }) {
      return a.CompareTo(b);
    } else if constexpr (std::is_floating_point_v<K>) {
      if (std::isnan(a)) return std::isnan(b) ? 0 : -1;
      if (std::isnan(b)) return 1;
      return a < b ? -1 : (b < a ? 1 : 0);
    } else {
      auto c = a <=> b;
      return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
  }

  template <class T, class TKey>
  static T Best(const std::vector<T>& list, const SelectHandler<T, TKey>& select, int sign) {
    if (list.empty()) return T{};
    std::size_t best = 0;
    for (std::size_t i = 1; i < list.size(); ++i)
      if (Compare(select(list[i]), select(list[best])) * sign > 0) best = i;
    return list[best];
  }
};

}  // namespace Com::Qarn::AppBase
