#pragma once
// Canvas: the root of a tree of UI elements. An enabled root canvas places its own rectangle:
// over the screen (overlay), or planeDistance in front of its camera (camera mode, one canvas
// unit covering scaleFactor screen pixels); a world canvas is placed by its transform.

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/CanvasPlacement.h"
#include "engine/ui/ICanvasCamera.h"
#include "engine/ui/RenderMode.h"

namespace engine::ui {

class RectTransform;
struct RaycastTargets;

class Canvas : public Behaviour {
 public:
  Canvas();
  ~Canvas() override;

  RenderMode renderMode = RenderMode::Overlay;
  Ref<ICanvasCamera> worldCamera;
  float planeDistance = 100.0f;
  int sortingOrder = 0;

  // No enabled canvas above it.
  bool IsRootCanvas() const;
  // The top-most enabled canvas of this one's tree (itself when it is a root).
  Canvas& RootCanvas();
  const Canvas& RootCanvas() const;
  // The root's scaler factor (1 without an enabled scaler).
  float ScaleFactor() const;
  // Pixels the root canvas covers: its camera's in camera mode, else the screen's.
  Vector2 PixelSize() const;
  // The camera through which screen points meet this canvas; none for overlay (also camera mode
  // without a live camera).
  const ICanvasCamera* EventCamera() const;
  // Overlay or camera placement first, then world canvases; used to order raycasts.
  bool IsScreenSpaceOverlay() const;

  // The placement of `rect` (this canvas's own rectangle) while this canvas drives it.
  std::optional<CanvasPlacement> DrivenPlacement(const RectTransform& rect) const;
  // The size the canvas gives its rectangle while it drives it.
  std::optional<Vector2> DrivenSize() const;

  static void Describe(TypeBuilder<Canvas>& t);

 protected:
  void Wake() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  friend class Raycaster;

  bool Drives() const;
  const ICanvasCamera* LiveCamera() const;

  // Built by the raycaster while this is a root canvas.
  mutable std::unique_ptr<RaycastTargets> raycastTargets_;
  // The root canvas as found at hierarchy version rootVersion_.
  mutable const Canvas* root_ = nullptr;
  mutable std::uint64_t rootVersion_ = 0;
};

}  // namespace engine::ui
