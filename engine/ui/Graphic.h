#pragma once
// Graphic: a drawn UI element. Enabled graphics on active objects under an enabled canvas are
// drawn in hierarchy order and, when raycastTarget is set, are hit by pointer raycasts.

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Material.h"
#include "engine/scene/Behaviour.h"

namespace engine::ui {

class Canvas;
class ICanvasCamera;
class RectTransform;

class Graphic : public Behaviour {
 public:
  Color color = Color::White();
  bool raycastTarget = true;
  // None: the default look.
  Ref<Material> material;

  // The object's rectangle; null when the object is not a UI object.
  RectTransform* GetRectTransform() const;
  // The nearest enabled canvas at or above this graphic; null when there is none.
  Canvas* GetCanvas() const;
  // A last say on a hit inside the rectangle (the rectangle test is done by the caller).
  virtual bool Raycast(const Vector2& screen, const ICanvasCamera* camera) const;
  // Sizes the rectangle to the picture's pixel size; nothing for graphics without one.
  virtual void SetNativeSize() {}

  static void Describe(TypeBuilder<Graphic>& t);

 protected:
  Graphic() = default;
};

}  // namespace engine::ui
