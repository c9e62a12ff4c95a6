#pragma once
// RectMask: clips what lies below it to its rectangle, raycasts included.

#include "engine/core/TypeBuilder.h"
#include "engine/scene/Behaviour.h"

namespace engine::ui {

class RectMask : public Behaviour {
 public:
  static void Describe(TypeBuilder<RectMask>& t) { t.Base<Behaviour>(); }
};

}  // namespace engine::ui
