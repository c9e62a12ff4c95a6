#pragma once
// A hashed map that enumerates its entries in the order of their slots: a new entry takes the
// slot freed most recently by a removal, else a new slot at the end; with no removals this is
// insertion order. Clear() forgets every slot. Lookups are hashed; the walk order never depends
// on addresses or hash values.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace EasyBattleSystem {

template <class K, class V, class Hash = std::hash<K>, class Eq = std::equal_to<K>>
class SlotDictionary {
 public:
  struct Entry {
    K first;
    V second;
  };

  template <bool Const>
  class Iter {
   public:
    using Slots = std::conditional_t<Const, const std::vector<std::optional<Entry>>, std::vector<std::optional<Entry>>>;
    using value_type = Entry;
    using reference = std::conditional_t<Const, const Entry&, Entry&>;
    using pointer = std::conditional_t<Const, const Entry*, Entry*>;
    using difference_type = std::ptrdiff_t;
    using iterator_category = std::forward_iterator_tag;

    Iter() = default;
    Iter(Slots* slots, std::size_t index) : slots_(slots), index_(index) { Skip(); }
    reference operator*() const { return *(*slots_)[index_]; }
    pointer operator->() const { return &*(*slots_)[index_]; }
    Iter& operator++() {
      ++index_;
      Skip();
      return *this;
    }
    Iter operator++(int) {
      Iter old = *this;
      ++*this;
      return old;
    }
    // The slot of the entry.
    std::size_t Slot() const { return index_; }
    friend bool operator==(const Iter& a, const Iter& b) { return a.index_ == b.index_; }

   private:
    void Skip() {
      while (slots_ && index_ < slots_->size() && !(*slots_)[index_]) ++index_;
    }
    Slots* slots_ = nullptr;
    std::size_t index_ = 0;
  };
  using iterator = Iter<false>;
  using const_iterator = Iter<true>;

  // Changes at every change of the entries or of the slots, and at every hand-out of a
  // writable entry (Find, a writable walk); never repeats, even across dictionaries, so that a
  // list derived from the entries knows it is still whole.
  std::uint64_t Version() const { return version_; }

  // Adds the entry; false (nothing changed) when the key is present.
  bool Add(const K& key, V value) {
    if (index_.find(key) != index_.end()) return false;
    Touch();
    std::size_t slot;
    if (!free_.empty()) {
      slot = free_.back();
      free_.pop_back();
      slots_[slot].emplace(Entry{key, std::move(value)});
    } else {
      slot = slots_.size();
      slots_.emplace_back(Entry{key, std::move(value)});
    }
    index_.emplace(key, slot);
    return true;
  }
  // Sets the value of a present key in place, else adds it.
  void Set(const K& key, V value) {
    if (V* v = Find(key)) {  // Find touches
      *v = std::move(value);
      return;
    }
    Add(key, std::move(value));
  }
  bool Remove(const K& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return false;
    const std::size_t slot = it->second;
    index_.erase(it);
    Free(slot);  // Free touches
    return true;
  }
  // Removes the entry of a slot (a key that never equals itself can only be removed this way).
  bool RemoveSlot(std::size_t slot) {
    if (slot >= slots_.size() || !slots_[slot]) return false;
    auto it = index_.find(slots_[slot]->first);
    if (it == index_.end() || it->second != slot) {
      // A key unequal to itself cannot be found by key: look for its slot.
      for (it = index_.begin(); it != index_.end() && it->second != slot; ++it) {
      }
    }
    if (it != index_.end()) index_.erase(it);
    Free(slot);
    return true;
  }
  void Clear() {
    Touch();
    slots_.clear();
    free_.clear();
    index_.clear();
  }

  V* Find(const K& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    Touch();
    return &slots_[it->second]->second;
  }
  const V* Find(const K& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &slots_[it->second]->second;
  }
  bool Contains(const K& key) const { return index_.find(key) != index_.end(); }
  std::size_t Count() const { return slots_.size() - free_.size(); }
  bool Empty() const { return Count() == 0; }

  // The keys (or entries) in enumeration order, for walks that may change the map.
  std::vector<K> Keys() const {
    std::vector<K> keys;
    keys.reserve(Count());
    for (const Entry& e : *this) keys.push_back(e.first);
    return keys;
  }
  std::vector<Entry> Snapshot() const { return std::vector<Entry>(begin(), end()); }

  iterator begin() {
    Touch();
    return iterator(&slots_, 0);
  }
  iterator end() { return iterator(&slots_, slots_.size()); }
  const_iterator begin() const { return const_iterator(&slots_, 0); }
  const_iterator end() const { return const_iterator(&slots_, slots_.size()); }

 private:
  void Touch() { version_ = ++lastVersion_; }
  void Free(std::size_t slot) {
    Touch();
    slots_[slot].reset();
    free_.push_back(slot);
  }

  std::vector<std::optional<Entry>> slots_;
  std::vector<std::size_t> free_;  // the most recently freed slot last
  std::unordered_map<K, std::size_t, Hash, Eq> index_;
  std::uint64_t version_ = 0;
  static inline std::uint64_t lastVersion_ = 0;
};

}  // namespace EasyBattleSystem
