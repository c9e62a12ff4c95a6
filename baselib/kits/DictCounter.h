#pragma once
// A dictionary of signed 32-bit counters per key; an absent key counts as 0.

#include <cstdint>
#include <functional>
#include <unordered_map>

namespace Com::Qarn::AppBase {

template <class T, class Hash = std::hash<T>, class KeyEqual = std::equal_to<T>>
class DictCounter : public std::unordered_map<T, int, Hash, KeyEqual> {
  using Base = std::unordered_map<T, int, Hash, KeyEqual>;

 public:
  using Base::Base;

  // Stored count (0 when absent) + amount, stored under the key and returned.
  int AddValue(const T& key, int amount) {
    int& count = (*this)[key];
    count = Wrap(std::int64_t{count} + amount);
    return count;
  }

  // Absent key: 0, nothing stored. A stored count below 2 becomes 0 whatever the amount; else
  // it becomes count - amount, without a lower bound.
  int SubValue(const T& key, int amount) {
    auto it = this->find(key);
    if (it == this->end()) return 0;
    it->second = it->second < 2 ? 0 : Wrap(std::int64_t{it->second} - amount);
    return it->second;
  }

 private:
  // 32-bit wrap-around, as the counters are signed 32-bit.
  static int Wrap(std::int64_t v) { return static_cast<int>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(v))); }
};

}  // namespace Com::Qarn::AppBase
