/*
 * Finds the rectangle and the canvas a graphic belongs to by looking at its own transform and up
 * the parent chain.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

RectTransform* Graphic::GetRectTransform() const {
  if (!IsAlive()) return nullptr;
  // The cast gives null for an object with a plain transform.
  return dynamic_cast<RectTransform*>(&GetTransform());
}

Canvas* Graphic::GetCanvas() const {
  if (!IsAlive()) return nullptr;
  // Starts at the graphic's own object; a disabled canvas is passed over and the climb goes on.
  for (Ref<Transform> t(&GetTransform()); t; t = t->Parent()) {
    Ref<Canvas> c = t->GetSceneObject().GetComponent<Canvas>();
    if (c && c->Enabled()) return c.Get();
  }
  return nullptr;
}

// Accepts every point; subclasses override it to refuse some.
bool Graphic::Raycast(const Vector2&, const ICanvasCamera*) const {
  return true;
}

void Graphic::Describe(TypeBuilder<Graphic>& t) {
  t.Base<Behaviour>();
  t.Field("color", &Graphic::color);
  t.Field("raycastTarget", &Graphic::raycastTarget);
  t.Field("material", &Graphic::material);
}

}  // namespace engine::ui
