/*
 * Copies the lens settings into the material every frame, so changes made while running take
 * effect at once; the lens position also needs the canvas size that Start reads once.
 */
#include "tools/authoring/art/MagnifyingEffect.h"

#include "engine/log/Debug.h"

namespace Velmora_Art::ZoomEffect {

void MagnifyingEffect::Start() {
  const auto* root = dynamic_cast<const engine::ui::RectTransform*>(&GetTransform().Root());
  if (!root) {
    engine::Debug::LogError("MagnifyingEffect on " + GetSceneObject().Name() +
                            ": the root of its hierarchy is no UI canvas; the lens does not follow");
    // The canvas size stays zero here, which makes Update skip the lens position but still write
    // the other parameters.
    return;
  }
  canvasSize = root->SizeDelta();
  halfSize = canvasSize / 2;
}

void MagnifyingEffect::Update() {
  if (!material) return;
  material->floats[ZoomFactor] = zoomFactor;
  material->floats[EdgeFactor] = edgeFactor;
  material->floats[Size] = size;
  if (!followTarget || canvasSize.x == 0 || canvasSize.y == 0) return;
  const engine::Vector2 p = followTarget->AnchoredPosition();
  // Half the canvas moves the origin from the centre to the edge: on a canvas 1000 wide, x 250
  // gives 750 / 1000 = 0.75.
  material->floats[PosX] = (p.x + halfSize.x) / canvasSize.x;
  material->floats[PosY] = (p.y + halfSize.y) / canvasSize.y;
}

void MagnifyingEffect::Describe(engine::TypeBuilder<MagnifyingEffect>& t) {
  t.Base<engine::Behaviour>();
  t.Field("zoomFactor", &MagnifyingEffect::zoomFactor);
  t.Field("size", &MagnifyingEffect::size);
  t.Field("edgeFactor", &MagnifyingEffect::edgeFactor);
  t.Field("material", &MagnifyingEffect::material);
  t.Field("followTarget", &MagnifyingEffect::followTarget);
}

}  // namespace Velmora_Art::ZoomEffect
