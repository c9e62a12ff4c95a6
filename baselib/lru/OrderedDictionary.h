#pragma once
// Hash map whose entries are also chained eldest (head) to newest (tail). In access order every
// successful read by key moves the entry to the newest end, so the head is the least recently
// used entry. Enumeration is live: it follows the links as they are at each step.

#include <cstddef>
#include <functional>
#include <iterator>
#include <optional>
#include <ranges>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

#include "baselib/inst/ArgumentError.h"
#include "baselib/inst/ArgumentNullError.h"
#include "baselib/inst/IsNullValue.h"
#include "baselib/inst/KeyNotFoundError.h"

namespace Qarn::Inst::LruCache {

template <class TKey, class TValue, class Hash = std::hash<TKey>, class KeyEqual = std::equal_to<TKey>>
class OrderedDictionary {
 public:
  using KeyValuePair = std::pair<TKey, TValue>;

  // One entry: its pair is fixed when the node is made; the links are kept by the dictionary.
  class LinkedKeyValuePair {
   public:
    LinkedKeyValuePair(TKey key, TValue value) : kvp_(std::move(key), std::move(value)) {}
    LinkedKeyValuePair(KeyValuePair pair) : kvp_(std::move(pair)) {}  // NOLINT: a pair converts to a node

    const KeyValuePair& Kvp() const { return kvp_; }
    const TKey& Key() const { return kvp_.first; }
    const TValue& Value() const { return kvp_.second; }
    LinkedKeyValuePair* Before() const { return before_; }
    LinkedKeyValuePair* After() const { return after_; }
    operator KeyValuePair() const { return kvp_; }  // NOLINT: a node converts to its pair

   private:
    friend class OrderedDictionary;
    KeyValuePair kvp_;
    LinkedKeyValuePair* before_ = nullptr;
    LinkedKeyValuePair* after_ = nullptr;
  };

  // Enumerator of pairs, eldest first. It must not outlive its dictionary. While one exists, the
  // nodes removed from the dictionary are kept (with their links) so that a walk standing on a
  // removed entry steps on to its old successor.
  class LKVPEnumerator {
   public:
    LKVPEnumerator(const LKVPEnumerator& other) : dict_(other.dict_), _start(other._start), _current(other._current),
                                                  state_(other.state_) {
      if (dict_) ++dict_->enumerators_;
    }
    LKVPEnumerator& operator=(const LKVPEnumerator& other) {
      if (this != &other) {
        LKVPEnumerator copy(other);
        Swap(copy);
      }
      return *this;
    }
    ~LKVPEnumerator() { Release(); }

    // Steps to the next entry; false once past the tail (and on every later call until Reset).
    bool MoveNext() {
      if (state_ == State::Ended) return false;
      _current = state_ == State::Before ? _start : _current->after_;
      state_ = _current ? State::On : State::Ended;
      return _current != nullptr;
    }
    const KeyValuePair& Current() const {
      if (state_ != State::On) throw std::logic_error("Enumeration has either not started or has already finished.");
      return _current->kvp_;
    }
    void Reset() {
      _current = nullptr;
      state_ = State::Before;
    }
    // Releasing the walk has no effect on the dictionary's entries.
    void Dispose() {}

   private:
    friend class OrderedDictionary;
    enum class State { Before, On, Ended };
    explicit LKVPEnumerator(OrderedDictionary* dict) : dict_(dict), _start(dict->_head) { ++dict_->enumerators_; }
    void Swap(LKVPEnumerator& other) noexcept {
      std::swap(dict_, other.dict_);
      std::swap(_start, other._start);
      std::swap(_current, other._current);
      std::swap(state_, other.state_);
    }
    void Release() {
      if (dict_ && --dict_->enumerators_ == 0) dict_->removed_.clear();
      dict_ = nullptr;
    }

    OrderedDictionary* dict_ = nullptr;
    LinkedKeyValuePair* _start = nullptr;
    LinkedKeyValuePair* _current = nullptr;
    State state_ = State::Before;
  };

  // Input iterator over the live walk, for range-for.
  class iterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = KeyValuePair;
    using difference_type = std::ptrdiff_t;
    using pointer = const KeyValuePair*;
    using reference = const KeyValuePair&;

    iterator() = default;
    reference operator*() const { return e_->Current(); }
    pointer operator->() const { return &e_->Current(); }
    iterator& operator++() {
      if (!e_->MoveNext()) e_.reset();
      return *this;
    }
    void operator++(int) { ++*this; }
    friend bool operator==(const iterator& a, const iterator& b) { return !a.e_ && !b.e_; }

   private:
    friend class OrderedDictionary;
    explicit iterator(LKVPEnumerator e) : e_(std::move(e)) {
      if (!e_->MoveNext()) e_.reset();
    }
    std::optional<LKVPEnumerator> e_;
  };

  explicit OrderedDictionary(bool accessOrder) : accessOrder_(accessOrder) {}
  OrderedDictionary(const OrderedDictionary&) = delete;
  OrderedDictionary& operator=(const OrderedDictionary&) = delete;

  // Indexer read: the value of a present key (an access); an absent key raises KeyNotFoundError.
  TValue Item(const TKey& key) {
    if (IsNullValue(key)) throw ArgumentNullError("key");
    auto it = _dict.find(key);
    if (it == _dict.end()) throw KeyNotFoundError();
    AfterNodeAccess(&it->second);
    return it->second.kvp_.second;
  }

  // Indexer write: removes a present key, then appends a non-null value as the newest entry.
  void SetItem(const TKey& key, TValue value) {
    if (IsNullValue(key)) throw ArgumentNullError("key");
    auto it = _dict.find(key);
    if (it != _dict.end()) {
      RemoveKVP(&it->second);
      if (enumerators_ == 0 && !IsNullValue(value)) {
        // No walk can stand on the old node, so a fresh node and this one are alike: relink it
        // as the newest with the new value.
        auto* node = &it->second;
        node->kvp_.second = std::move(value);
        node->before_ = node->after_ = nullptr;
        InsertLast(node);
        return;
      }
      Erase(it);
    }
    if (!IsNullValue(value)) Add(key, std::move(value));
  }

  // Live view of the keys in the hash map's own order.
  auto Keys() const { return _dict | std::views::keys; }

  std::vector<TValue> Values() const {
    std::vector<TValue> values;
    values.reserve(_dict.size());
    for (const auto& [key, node] : _dict) values.push_back(node.kvp_.second);
    return values;
  }

  // Never reorders. Equal to the walk from the eldest entry comparing keys: the hash map's
  // equality is the key type's.
  bool ContainsKey(const TKey& key) const { return _dict.find(key) != _dict.end(); }

  // The key must be absent; adding a present key raises ArgumentError and changes nothing.
  void Add(const TKey& key, TValue value) {
    auto [it, inserted] = _dict.try_emplace(key, key, std::move(value));
    if (!inserted) throw ArgumentError("An item with the same key has already been added.", "key");
    InsertLast(&it->second);
  }
  void Add(const KeyValuePair& pair) { Add(pair.first, pair.second); }

  bool Remove(const TKey& key) {
    auto it = _dict.find(key);
    if (it == _dict.end()) throw KeyNotFoundError();
    RemoveKVP(&it->second);
    Erase(it);
    return true;
  }
  // The pair's value is not compared.
  bool Remove(const KeyValuePair& pair) { return Remove(pair.first); }

  bool TryGetValue(const TKey& key, TValue& value) {
    auto it = _dict.find(key);
    if (it == _dict.end()) {
      value = TValue{};
      return false;
    }
    AfterNodeAccess(&it->second);
    value = it->second.kvp_.second;
    return true;
  }

  int Count() const { return static_cast<int>(_dict.size()); }
  bool IsReadOnly() const { return false; }

  void Clear() {
    if (enumerators_ > 0) {
      while (!_dict.empty()) removed_.push_back(_dict.extract(_dict.begin()));
    } else {
      _dict.clear();
    }
    _head = _tail = nullptr;
  }

  // The pair's value is not compared.
  bool Contains(const KeyValuePair& pair) const { return ContainsKey(pair.first); }

  // Writes one pair per entry from arrayIndex on, in the hash map's order.
  void CopyTo(std::vector<KeyValuePair>& array, int arrayIndex) const {
    if (arrayIndex < 0) throw ArgumentError("Non-negative number required.", "arrayIndex");
    if (static_cast<std::size_t>(arrayIndex) > array.size() ||
        array.size() - static_cast<std::size_t>(arrayIndex) < _dict.size())
      throw ArgumentError("Destination array is not long enough.", "array");
    auto out = array.begin() + arrayIndex;
    for (const auto& [key, node] : _dict) *out++ = node.kvp_;
  }

  LKVPEnumerator GetEnumerator() { return LKVPEnumerator(this); }
  iterator begin() { return iterator(GetEnumerator()); }
  iterator end() { return iterator(); }

  // Walks from the eldest entry; never reorders.
  bool ContainsValue(const TValue& value) const {
    for (auto* n = _head; n; n = n->after_)
      if (n->kvp_.second == value) return true;
    return false;
  }

  bool AccessOrder() const { return accessOrder_; }
  void SetAccessOrder(bool accessOrder) { accessOrder_ = accessOrder; }

  // The pair of the head entry; raises KeyNotFoundError when empty.
  const KeyValuePair& Eldest() const {
    if (!_head) throw KeyNotFoundError("The dictionary is empty.");
    return _head->kvp_;
  }

 private:
  using Map = std::unordered_map<TKey, LinkedKeyValuePair, Hash, KeyEqual>;

  void InsertLast(LinkedKeyValuePair* node) {
    auto* last = _tail;
    _tail = node;
    if (last) {
      node->before_ = last;
      last->after_ = node;
    } else {
      _head = node;
    }
  }

  void AfterNodeAccess(LinkedKeyValuePair* node) {
    if (!accessOrder_ || node == _tail) return;
    auto* b = node->before_;
    auto* a = node->after_;
    node->after_ = nullptr;
    if (!b) {
      _head = a;
    } else {
      b->after_ = a;
    }
    LinkedKeyValuePair* last;
    if (a) {
      a->before_ = b;
      last = _tail;
    } else {
      last = b;
    }
    if (!last) {
      _head = node;
    } else {
      node->before_ = last;
      last->after_ = node;
    }
    _tail = node;
  }

  // Unlinks the node; its own links stay so that a walk standing on it steps on.
  void RemoveKVP(LinkedKeyValuePair* node) {
    auto* b = node->before_;
    auto* a = node->after_;
    if (!b) {
      _head = a;
    } else {
      b->after_ = a;
    }
    if (!a) {
      _tail = b;
    } else {
      a->before_ = b;
    }
  }

  void Erase(typename Map::iterator it) {
    if (enumerators_ > 0) {
      removed_.push_back(_dict.extract(it));
    } else {
      _dict.erase(it);
    }
  }

  LinkedKeyValuePair* _head = nullptr;
  LinkedKeyValuePair* _tail = nullptr;
  Map _dict;
  bool accessOrder_;
  int enumerators_ = 0;
  std::vector<typename Map::node_type> removed_;  // removed while a walk was running
};

}  // namespace Qarn::Inst::LruCache
