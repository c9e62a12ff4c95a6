#include "engine/ui/Raycaster.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectMath.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

namespace {

// Position in the hierarchy: scene roots before kept roots, then sibling indices down the path.
std::vector<int> HierarchyKey(const Transform& t) {
  std::vector<int> key;
  for (const Transform* at = &t; at;) {
    Ref<Transform> parent = at->Parent();
    key.push_back(at->SiblingIndex());
    if (!parent) {
      bool kept = false;
      if (SceneWorld* world = SceneWorld::Current()) {
        const auto& roots = world->KeptRoots();
        kept = std::find(roots.begin(), roots.end(), &at->GetSceneObject()) != roots.end();
      }
      key.push_back(kept ? 1 : 0);
    }
    at = parent.Get();
  }
  std::reverse(key.begin(), key.end());
  return key;
}

struct CanvasEntry {
  Canvas* canvas;
  bool overlay;
  float distance;
  std::vector<int> hierarchy;
};

// Walks a canvas tree once, carrying each level's world matrix and rectangle down, so every
// element costs one matrix product and (when it matters) one inverse.
class Walker {
 public:
  Walker(const Vector2& screen, const ICanvasCamera* camera, const Canvas& canvas, std::vector<RaycastResult>& out)
      : screen_(screen), camera_(camera), canvas_(canvas), out_(out) {
    if (camera_) {
      const CameraView view = camera_->CanvasView();
      ray_ = RectMath::ScreenToRay(view, screen);
      eye_ = RectMath::CameraPosition(view);
      forward_ = RectMath::CameraForward(view);
    } else {
      ray_ = RectMath::ScreenToRay(static_cast<const ICanvasCamera*>(nullptr), screen);
    }
  }

  void WalkRoot() {
    const Transform& t = canvas_.GetTransform();
    const auto* rect = dynamic_cast<const RectTransform*>(&t);
    Walk(t, t.LocalToWorldMatrix(), rect ? rect->GetRect() : Rect{}, false);
  }

 private:
  struct Clip {
    Matrix4x4 world;
    Rect rect;
  };

  void Walk(const Transform& t, const Matrix4x4& world, const Rect& rect, bool blocked) {
    if (!t.IsAlive()) return;
    const SceneObject& o = t.GetSceneObject();
    if (!o.ActiveInHierarchy()) return;
    const auto* rectTransform = dynamic_cast<const RectTransform*>(&t);
    if (&t != &canvas_.GetTransform()) {
      Ref<Canvas> nested = o.GetComponent<Canvas>();
      if (nested && !nested->Enabled()) return;  // its elements are not drawn
    }
    for (const Ref<CanvasGroup>& g : o.GetComponents<CanvasGroup>()) {
      if (!g->IsActiveAndEnabled()) continue;
      blocked = g->ignoreParentGroups ? !g->blocksRaycasts : (blocked || !g->blocksRaycasts);
    }
    bool clipped = false;
    if (rectTransform) {
      for (const Ref<RectMask>& m : o.GetComponents<RectMask>())
        if (m->IsActiveAndEnabled()) clipped = true;
    }
    if (clipped) clips_.push_back({world, rect});
    if (rectTransform) {
      for (const Ref<Graphic>& g : o.GetComponents<Graphic>()) Consider(*g, world, rect, blocked);
    }
    for (int i = 0; i < t.ChildCount(); ++i) {
      const Transform& child = t.GetChild(i);
      if (const auto* childRect = dynamic_cast<const RectTransform*>(&child)) {
        // A child of a plain transform has no parent rectangle.
        const Rect parentRect = rectTransform ? rect : Rect{};
        const Vector2 size = childRect->SizeIn(parentRect);
        Walk(child, world * childRect->LocalMatrixIn(parentRect), Rect(-childRect->Pivot() * size, size), blocked);
      } else {
        Walk(child, world * Matrix4x4::TRS(child.LocalPosition(), child.LocalRotation(), child.LocalScale()), Rect{},
             blocked);
      }
    }
    if (clipped) clips_.pop_back();
  }

  // The point where the ray meets the plane of a world matrix, in its local space.
  std::optional<Vector3> Meet(const Matrix4x4& world, Vector3* hitWorld = nullptr) const {
    const Vector3 normal = world.MultiplyVector(Vector3::Forward());
    const float facing = Vector3::Dot(normal, ray_.direction);
    if (std::fabs(facing) < 1e-12f) return std::nullopt;
    const float distance = Vector3::Dot(normal, world.GetPosition() - ray_.origin) / facing;
    if (!std::isfinite(distance) || (camera_ && distance < 0.0f)) return std::nullopt;
    const Vector3 hit = ray_.GetPoint(distance);
    if (hitWorld) *hitWorld = hit;
    return world.Inverse().MultiplyPoint3x4(hit);
  }

  void Consider(const Graphic& g, const Matrix4x4& world, const Rect& rect, bool blocked) {
    if (!g.IsActiveAndEnabled()) return;
    ++drawIndex_;
    if (blocked || !g.raycastTarget) return;
    Vector3 hit;
    const auto local = Meet(world, &hit);
    if (!local || !rect.Contains({local->x, local->y})) return;
    for (const Clip& clip : clips_) {
      const auto inClip = Meet(clip.world);
      if (!inClip || !clip.rect.Contains({inClip->x, inClip->y})) return;
    }
    if (!g.Raycast(screen_, camera_)) return;
    RaycastResult r;
    r.gameObject = Ref<SceneObject>(&g.GetSceneObject());
    r.graphic = Ref<Graphic>(const_cast<Graphic*>(&g));
    r.screenPosition = screen_;
    r.worldPosition = hit;
    if (camera_) r.distance = Vector3::Dot(hit - eye_, forward_);
    r.sortingOrder = canvas_.sortingOrder;
    r.depth = drawIndex_;
    out_.push_back(std::move(r));
  }

  Vector2 screen_;
  const ICanvasCamera* camera_;
  const Canvas& canvas_;
  std::vector<RaycastResult>& out_;
  Ray ray_;
  Vector3 eye_;
  Vector3 forward_;
  std::vector<Clip> clips_;
  int drawIndex_ = 0;
};

}  // namespace

std::vector<RaycastResult> Raycaster::RaycastAll(const Vector2& screen) {
  std::vector<RaycastResult> results;
  UiSystem* ui = UiSystem::Current();
  if (!ui) return results;
  std::vector<CanvasEntry> roots;
  for (Canvas* c : ui->Canvases()) {
    if (!c->IsActiveAndEnabled() || !c->IsRootCanvas()) continue;
    CanvasEntry e{c, c->IsScreenSpaceOverlay(), 0.0f, HierarchyKey(c->GetTransform())};
    if (!e.overlay) {
      if (const ICanvasCamera* camera = c->EventCamera()) {
        const CameraView view = camera->CanvasView();
        e.distance =
            Vector3::Dot(c->GetTransform().Position() - RectMath::CameraPosition(view), RectMath::CameraForward(view));
      }
    }
    roots.push_back(std::move(e));
  }
  std::stable_sort(roots.begin(), roots.end(), [](const CanvasEntry& a, const CanvasEntry& b) {
    if (a.overlay != b.overlay) return a.overlay;
    if (a.canvas->sortingOrder != b.canvas->sortingOrder) return a.canvas->sortingOrder > b.canvas->sortingOrder;
    if (!a.overlay && a.distance != b.distance) return a.distance < b.distance;
    return a.hierarchy > b.hierarchy;
  });
  for (const CanvasEntry& e : roots) {
    std::vector<RaycastResult> hits;
    Walker walker(screen, e.canvas->EventCamera(), *e.canvas, hits);
    walker.WalkRoot();
    results.insert(results.end(), std::make_move_iterator(hits.rbegin()), std::make_move_iterator(hits.rend()));
  }
  return results;
}

}  // namespace engine::ui
