#pragma once
// Pointer raycasts against the UI: every enabled graphic with raycastTarget set, on an active
// object under an enabled canvas, whose rectangle holds the screen point, that is not under a
// CanvasGroup that stops raycasts nor clipped away by a RectMask. Front-most first: overlay
// canvases before camera and world canvases, then higher sortingOrder, then (camera and world)
// nearer canvases, then canvases later in the hierarchy; within a canvas the reverse of
// drawing order (later siblings and children are drawn over earlier ones).

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/ui/RaycastResult.h"

namespace engine {
class Transform;
}

namespace engine::ui {

// Position in the hierarchy: scene roots before kept roots, then sibling indices down the path
// (lexicographic order is drawing and hit order).
std::vector<int> HierarchyKey(const Transform& t);

class Raycaster {
 public:
  static std::vector<RaycastResult> RaycastAll(const Vector2& screen);
  // Appends the hits to `out` (a buffer kept by the caller allocates nothing once grown).
  static void RaycastAll(const Vector2& screen, std::vector<RaycastResult>& out);
};

}  // namespace engine::ui
