#pragma once

#include "engine/ui/PointerEvent.h"

namespace engine::ui {

// A pointer came over it.
class IPointerEnter {
 public:
  virtual ~IPointerEnter() = default;
  virtual void OnPointerEnter(PointerEvent& event) = 0;
};

}  // namespace engine::ui
