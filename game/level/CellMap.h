#pragma once
// A map from hex cell to value that enumerates in insertion order (a value keeps its place when
// assigned again), with lookups by cell in constant time.

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/math/Vector2Int.h"

template <class T>
class CellMap {
 public:
  using value_type = std::pair<engine::Vector2Int, T>;
  using iterator = typename std::vector<value_type>::iterator;
  using const_iterator = typename std::vector<value_type>::const_iterator;

  iterator begin() { return entries_.begin(); }
  iterator end() { return entries_.end(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  void clear() {
    entries_.clear();
    index_.clear();
  }
  void reserve(std::size_t n) {
    entries_.reserve(n);
    index_.reserve(n);
  }

  // The value of the cell; null when absent.
  T* Find(engine::Vector2Int cell) {
    const auto it = index_.find(Key(cell));
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }
  const T* Find(engine::Vector2Int cell) const {
    const auto it = index_.find(Key(cell));
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }
  bool Contains(engine::Vector2Int cell) const { return index_.contains(Key(cell)); }
  // The cell's value, appended (value-initialised) when absent.
  T& operator[](engine::Vector2Int cell) {
    const auto [it, added] = index_.try_emplace(Key(cell), entries_.size());
    if (added) entries_.emplace_back(cell, T{});
    return entries_[it->second].second;
  }
  // Sets the cell's value; a new cell goes last, a known one keeps its place.
  void Set(engine::Vector2Int cell, T value) { (*this)[cell] = std::move(value); }

 private:
  static std::uint64_t Key(engine::Vector2Int c) {
    return (std::uint64_t{static_cast<std::uint32_t>(c.x)} << 32) | static_cast<std::uint32_t>(c.y);
  }

  std::vector<value_type> entries_;
  std::unordered_map<std::uint64_t, std::size_t> index_;
};
