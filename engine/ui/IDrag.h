#pragma once

#include "engine/ui/PointerEvent.h"

namespace engine::ui {

// A pointer moved while dragging it.
class IDrag {
 public:
  virtual ~IDrag() = default;
  virtual void OnDrag(PointerEvent& event) = 0;
};

}  // namespace engine::ui
