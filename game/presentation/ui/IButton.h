#pragma once
// What the dialogs see of a button: its transform, its rectangle's size and its click event.

#include "engine/core/SerializedEvent.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Transform.h"

class IButton {
 public:
  virtual ~IButton() = default;
  virtual engine::Transform& trans() = 0;
  virtual engine::Vector2 size() = 0;
  virtual engine::SerializedEvent<>& onClick() = 0;
};
