#pragma once

#include "engine/ui/PointerEvent.h"

namespace engine::ui {

// A pointer pressed on it, a drag may follow.
class IPotentialDrag {
 public:
  virtual ~IPotentialDrag() = default;
  virtual void OnInitializePotentialDrag(PointerEvent& event) = 0;
};

}  // namespace engine::ui
