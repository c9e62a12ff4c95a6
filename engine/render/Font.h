#pragma once
// A font: a name and its authored point size (no glyph data: there is no renderer).

#include <string>

#include "engine/core/Object.h"

namespace engine {

class Font final : public Object {
 public:
  // A size below 1 counts as 1.
  explicit Font(std::string name, int size = 16) : size_(size > 0 ? size : 1) { SetName(std::move(name)); }

  int Size() const { return size_; }

 private:
  int size_;
};

}  // namespace engine
