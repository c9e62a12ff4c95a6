#pragma once

#include "engine/ui/PointerEvent.h"

namespace engine::ui {

// A pointer started dragging it.
class IBeginDrag {
 public:
  virtual ~IBeginDrag() = default;
  virtual void OnBeginDrag(PointerEvent& event) = 0;
};

}  // namespace engine::ui
