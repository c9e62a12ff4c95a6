#pragma once
// Open set of the path finder: a binary min-heap on fCost. Membership is a version stamp in the
// node, so a new search starts without touching any node.

#include <cstdint>
#include <utility>
#include <vector>

#include "game/hex/HexPathNode.h"

class HexGridHeap {
 public:
  static inline std::uint32_t capacity = 64;
  static inline std::vector<HexPathNode*> items = std::vector<HexPathNode*>(64, nullptr);
  static inline std::uint32_t _Version = 1;

  static std::uint32_t Count() { return count; }

  static void Add(HexPathNode& item) {
    item.HeapIndex = count;
    count += 1;
    EnsureCapacity(count);
    items[item.HeapIndex] = &item;
    SortUp(item);
    item.HeapVersion = _Version;
  }

  // The node with the smallest fCost; null when the heap is empty. The vacated last slot keeps
  // its old pointer.
  static HexPathNode* RemoveFirst() {
    if (count == 0) return nullptr;
    HexPathNode* first = items[0];
    count -= 1;
    HexPathNode* last = items[count];
    items[0] = last;
    last->HeapIndex = 0;
    SortDown(*last);
    first->HeapVersion -= 1;
    return first;
  }

  // Restores the order after the item's fCost fell.
  static void UpdateItem(HexPathNode& item) { SortUp(item); }
  static bool Contains(const HexPathNode& item) { return item.HeapVersion == _Version; }
  static void Close(HexPathNode& item) { item.ClosedHeapVersion = _Version; }
  static bool Closed(const HexPathNode& item) { return item.ClosedHeapVersion == _Version; }
  // Starts a new search in constant time.
  static void FastClear();
  static void Reset();
  static void EnsureCapacity(std::uint32_t min) {
    if (capacity < min) Grow(min);
  }

  // A node never rises above a parent of equal cost.
  static void SortUp(HexPathNode& item) {
    while (item.HeapIndex != 0) {
      const std::uint32_t parentIndex = (item.HeapIndex - 1) / 2;
      HexPathNode& parent = *items[parentIndex];
      if (item.fCost >= parent.fCost) return;
      Swap(item, parent);
    }
  }

  // Sinks below the smaller child; of two equal children the left one.
  static void SortDown(HexPathNode& item) {
    for (;;) {
      const std::uint32_t left = 2 * item.HeapIndex + 1;
      if (left >= count) return;
      const std::uint32_t right = left + 1;
      std::uint32_t child = left;
      if (right < count && items[right]->fCost < items[left]->fCost) child = right;
      HexPathNode& c = *items[child];
      if (c.fCost >= item.fCost) return;
      Swap(item, c);
    }
  }

  // Exchanges the two slots and the two heap indexes.
  static void Swap(HexPathNode& a, HexPathNode& b) {
    items[a.HeapIndex] = &b;
    items[b.HeapIndex] = &a;
    std::swap(a.HeapIndex, b.HeapIndex);
  }

 private:
  static void Grow(std::uint32_t min);

  static inline std::uint32_t count = 0;
};
