#pragma once
// Drives a magnifying material on a UI canvas: each frame its zoom, edge and size parameters
// and, with a follow target, the lens centre as the target's place across the root canvas (0..1
// on each axis for a target anchored at the canvas centre).

#include <string>

#include "engine/core/TypeBuilder.h"
#include "engine/math/Vector2.h"
#include "engine/render/Material.h"
#include "engine/scene/Behaviour.h"
#include "engine/tasks/RoutineHost.h"
#include "engine/ui/RectTransform.h"

namespace Velmora_Art::ZoomEffect {

class MagnifyingEffect : public engine::Behaviour {
 public:
  // Material parameter names.
  static inline const std::string PosX = "_PosX";
  static inline const std::string PosY = "_PosY";
  static inline const std::string ZoomFactor = "_ZoomFactor";
  static inline const std::string EdgeFactor = "_EdgeFactor";
  static inline const std::string Size = "_Size";

  float zoomFactor = 0.4f;
  float size = 0.15f;
  float edgeFactor = 0.05f;
  engine::Ref<engine::Material> material;
  engine::Ref<engine::ui::RectTransform> followTarget;
  engine::Vector2 canvasSize{};
  engine::Vector2 halfSize{};

  static void Describe(engine::TypeBuilder<MagnifyingEffect>& t);

 protected:
  // Takes the canvas size from the root of its hierarchy.
  void Start() override;
  void Update() override;
};

}  // namespace Velmora_Art::ZoomEffect
