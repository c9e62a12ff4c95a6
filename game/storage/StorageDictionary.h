#pragma once
// Dictionary that reports every change to its module. Enumerates in insertion order as long as
// nothing is removed; a removed entry's slot is reused by the next add (newest hole first).
// In JSON: an object whose member names are the keys in decimal.

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/json/Json.h"
#include "engine/log/Debug.h"
#include "game/storage/StorageJson.h"

namespace LocalStorage {

template <class K, class V>
class StorageDictionary {
 public:
  using Pair = std::pair<K, V>;

  // Keeps the first handler it is given.
  void SetOnStorageChangedEventHandler(std::function<void()> handler) {
    if (!handler_) handler_ = std::move(handler);
  }
  bool HasHandler() const { return static_cast<bool>(handler_); }

  const V& operator[](const K& key) const { return Item(key); }
  const V& Item(const K& key) const {
    auto it = index_.find(key);
    if (it == index_.end()) throw std::out_of_range("StorageDictionary: key " + std::to_string(key) + " not present");
    return slots_[it->second]->second;
  }
  // No effect when the key holds an equal value; otherwise stores and notifies.
  void SetItem(const K& key, V value) {
    auto it = index_.find(key);
    if (it != index_.end()) {
      V& current = slots_[it->second]->second;
      if (current == value) return;
      current = std::move(value);
    } else {
      Insert(key, std::move(value));
    }
    Notify();
  }
  void Add(const K& key, V value) {
    if (index_.count(key))
      throw std::invalid_argument("StorageDictionary: key " + std::to_string(key) + " already present");
    Insert(key, std::move(value));
    Notify();
  }
  void Add(const Pair& pair) { Add(pair.first, pair.second); }
  void Clear() {
    slots_.clear();
    free_.clear();
    index_.clear();
    Notify();
  }
  bool Contains(const Pair& pair) const { return ContainsKey(pair.first); }
  bool ContainsKey(const K& key) const { return index_.count(key) != 0; }
  bool TryGetValue(const K& key, V& value) const {
    auto it = index_.find(key);
    if (it == index_.end()) return false;
    value = slots_[it->second]->second;
    return true;
  }
  bool Remove(const K& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return false;
    slots_[it->second].reset();
    free_.push_back(it->second);
    index_.erase(it);
    Notify();
    return true;
  }
  bool Remove(const Pair& pair) { return Remove(pair.first); }
  std::size_t Count() const { return index_.size(); }

  // The pairs in dictionary order.
  std::vector<Pair> Pairs() const {
    std::vector<Pair> out;
    out.reserve(index_.size());
    for (const auto& s : slots_)
      if (s) out.push_back(*s);
    return out;
  }
  template <class F>
  void ForEach(F&& f) const {
    for (const auto& s : slots_)
      if (s) f(s->first, s->second);
  }

  engine::json::Json ToJson() const {
    engine::json::Json j = engine::json::Json::object();
    ForEach([&](const K& k, const V& v) { j[std::to_string(k)] = v; });
    return j;
  }
  // Replaces the content without notifying (reading a stored module). A key or value that does
  // not fit its type is an error and leaves the dictionary empty.
  void FromJson(const engine::json::Json& j) {
    if (!j.is_object()) throw engine::json::Error("a storage dictionary is not a JSON object");
    slots_.clear();
    free_.clear();
    index_.clear();
    try {
      for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& name = it.key();
        const K key = StorageJson::Key<K>(name);
        if (index_.count(key)) throw engine::json::Error("dictionary key '" + name + "' appears twice");
        Insert(key, StorageJson::Value<V>(it.value(), "the value of key '" + name + "'"));
      }
    } catch (...) {
      slots_.clear();
      free_.clear();
      index_.clear();
      throw;
    }
  }

 private:
  void Insert(const K& key, V value) {
    std::size_t slot;
    if (!free_.empty()) {
      slot = free_.back();
      free_.pop_back();
      slots_[slot].emplace(key, std::move(value));
    } else {
      slot = slots_.size();
      slots_.emplace_back(std::in_place, key, std::move(value));
    }
    index_.emplace(key, slot);
  }
  void Notify() {
    if (handler_)
      handler_();
    else
      engine::Debug::LogWarning("StorageDictionaryOnStorageChanged Handler is Null");
  }

  std::vector<std::optional<Pair>> slots_;
  std::vector<std::size_t> free_;
  std::unordered_map<K, std::size_t> index_;
  std::function<void()> handler_;
};

}  // namespace LocalStorage
