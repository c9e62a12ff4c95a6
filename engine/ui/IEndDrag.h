#pragma once

#include "engine/ui/PointerEvent.h"

namespace engine::ui {

// A pointer released while dragging it.
class IEndDrag {
 public:
  virtual ~IEndDrag() = default;
  virtual void OnEndDrag(PointerEvent& event) = 0;
};

}  // namespace engine::ui
