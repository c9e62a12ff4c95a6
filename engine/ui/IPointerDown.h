#pragma once

#include "engine/ui/PointerEvent.h"

namespace engine::ui {

// A pointer pressed on it.
class IPointerDown {
 public:
  virtual ~IPointerDown() = default;
  virtual void OnPointerDown(PointerEvent& event) = 0;
};

}  // namespace engine::ui
