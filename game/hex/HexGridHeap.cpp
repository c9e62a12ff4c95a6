#include "game/hex/HexGridHeap.h"

void HexGridHeap::FastClear() {
  _Version += 1;
  // Fresh nodes carry stamp 0; a wrapped counter must not make them look open or closed.
  if (_Version == 0) _Version = 1;
  count = 0;
}

void HexGridHeap::Reset() {
  _Version = 1;
  count = 0;
}

void HexGridHeap::Grow(std::uint32_t min) {
  capacity *= 2;
  if (capacity < min) capacity = min;
  items.resize(capacity, nullptr);
}
