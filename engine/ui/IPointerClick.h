#pragma once

#include "engine/ui/PointerEvent.h"

namespace engine::ui {

// A pointer pressed and released on it.
class IPointerClick {
 public:
  virtual ~IPointerClick() = default;
  virtual void OnPointerClick(PointerEvent& event) = 0;
};

}  // namespace engine::ui
