#pragma once

#include "engine/ui/PointerEvent.h"

namespace engine::ui {

// A pointer left it.
class IPointerExit {
 public:
  virtual ~IPointerExit() = default;
  virtual void OnPointerExit(PointerEvent& event) = 0;
};

}  // namespace engine::ui
