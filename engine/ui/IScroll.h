#pragma once

#include "engine/ui/PointerEvent.h"

namespace engine::ui {

// A pointer scrolled over it.
class IScroll {
 public:
  virtual ~IScroll() = default;
  virtual void OnScroll(PointerEvent& event) = 0;
};

}  // namespace engine::ui
