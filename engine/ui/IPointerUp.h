#pragma once

#include "engine/ui/PointerEvent.h"

namespace engine::ui {

// A pointer released after a press on it.
class IPointerUp {
 public:
  virtual ~IPointerUp() = default;
  virtual void OnPointerUp(PointerEvent& event) = 0;
};

}  // namespace engine::ui
