#include "engine/ui/Raycaster.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RaycastTargets.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectMath.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

namespace {

struct CanvasEntry {
  Canvas* canvas;
  bool overlay;
  float distance;
  const std::vector<int>* hierarchy;
  const ICanvasCamera* camera;
  CameraView view;  // the camera's, when there is one
};

// Finds the targets of a canvas tree in walking order (pre-order, components in order).
class TargetBuilder {
 public:
  TargetBuilder(const Canvas& canvas, RaycastTargets& out) : canvas_(canvas), out_(out) {}

  void Build() {
    out_.groups.clear();
    out_.clips.clear();
    out_.targets.clear();
    Walk(canvas_.GetTransform(), -1, -1);
  }

 private:
  void Walk(const Transform& t, int group, int clip) {
    if (!t.IsAlive()) return;
    const SceneObject& o = t.GetSceneObject();
    if (!o.ActiveInHierarchy()) return;
    const auto* rect = dynamic_cast<const RectTransform*>(&t);
    if (&t != &canvas_.GetTransform()) {
      Ref<Canvas> nested = o.GetComponent<Canvas>();
      if (nested && !nested->Enabled()) return;  // its elements are not drawn
    }
    for (const Ref<CanvasGroup>& g : o.GetComponents<CanvasGroup>()) {
      if (!g->IsActiveAndEnabled()) continue;
      out_.groups.push_back({g.Get(), group});
      group = static_cast<int>(out_.groups.size()) - 1;
    }
    if (rect) {
      for (const Ref<RectMask>& m : o.GetComponents<RectMask>()) {
        if (!m->IsActiveAndEnabled()) continue;
        out_.clips.push_back({rect, clip});
        clip = static_cast<int>(out_.clips.size()) - 1;
        break;
      }
      for (const Ref<Graphic>& g : o.GetComponents<Graphic>()) {
        if (!g->IsActiveAndEnabled()) continue;
        out_.targets.push_back({g.Get(), rect, group, clip, ++drawIndex_});
      }
    }
    for (int i = 0; i < t.ChildCount(); ++i) Walk(t.GetChild(i), group, clip);
  }

  const Canvas& canvas_;
  RaycastTargets& out_;
  int drawIndex_ = 0;
};

// A target that a raycast tests: raycastTarget set and no group above it stopping raycasts
// (`targets.blocked` filled).
bool IsCandidate(const RaycastTargets& targets, const RaycastTargets::Target& t) {
  return t.graphic->raycastTarget && (t.group < 0 || !targets.blocked[static_cast<std::size_t>(t.group)]);
}

// Whether any target is tested at all (a canvas without one can give no hit, wherever it is);
// when so, `targets.blocked` is filled from the groups' switches as they are now.
bool AnyCandidate(RaycastTargets& targets) {
  // Without a raycast target no group can matter.
  const auto raycastable = [](const RaycastTargets::Target& t) { return t.graphic->raycastTarget; };
  if (std::none_of(targets.targets.begin(), targets.targets.end(), raycastable)) return false;
  targets.blocked.resize(targets.groups.size());
  for (std::size_t i = 0; i < targets.groups.size(); ++i) {
    const RaycastTargets::Group& g = targets.groups[i];
    const bool above = g.parent >= 0 && targets.blocked[static_cast<std::size_t>(g.parent)];
    targets.blocked[i] = g.group->ignoreParentGroups ? !g.group->blocksRaycasts : (above || !g.group->blocksRaycasts);
  }
  for (const RaycastTargets::Target& t : targets.targets)
    if (IsCandidate(targets, t)) return true;
  return false;
}

// Tests the screen point against one canvas's targets, reading each rectangle's cached world
// matrix and its inverse.
class Tester {
 public:
  // `view`: the camera's, when there is one.
  Tester(const Vector2& screen, const ICanvasCamera* camera, const CameraView& view, const Canvas& canvas,
         std::vector<RaycastResult>& out)
      : screen_(screen), camera_(camera), canvas_(canvas), out_(out) {
    if (camera_) {
      ray_ = RectMath::ScreenToRay(view, screen);
      eye_ = RectMath::CameraPosition(view);
      forward_ = RectMath::CameraForward(view);
    } else {
      ray_ = RectMath::ScreenToRay(static_cast<const ICanvasCamera*>(nullptr), screen);
    }
  }

  // `targets.blocked` is filled (AnyCandidate).
  void Run(RaycastTargets& targets) {
    (void)canvas_.GetTransform().Position();  // compares the canvas's polled data once
    const std::size_t first = out_.size();
    for (const RaycastTargets::Target& t : targets.targets) Consider(targets, t);
    std::reverse(out_.begin() + static_cast<std::ptrdiff_t>(first), out_.end());
  }

 private:
  // The point where the ray meets the plane of a rectangle, in its local space.
  std::optional<Vector3> Meet(const RectTransform& rect, Vector3* hitWorld = nullptr) const {
    const Matrix4x4& world = rect.CachedLocalToWorld();
    const Vector3 normal = world.MultiplyVector(Vector3::Forward());
    const float facing = Vector3::Dot(normal, ray_.direction);
    if (std::fabs(facing) < 1e-12f) return std::nullopt;
    const float distance = Vector3::Dot(normal, world.GetPosition() - ray_.origin) / facing;
    if (!std::isfinite(distance) || (camera_ && distance < 0.0f)) return std::nullopt;
    const Vector3 hit = ray_.GetPoint(distance);
    if (hitWorld) *hitWorld = hit;
    return rect.CachedWorldToLocal().MultiplyPoint3x4(hit);
  }

  void Consider(const RaycastTargets& targets, const RaycastTargets::Target& t) {
    const Graphic& g = *t.graphic;
    if (!IsCandidate(targets, t)) return;
    Vector3 hit;
    const auto local = Meet(*t.rect, &hit);
    if (!local || !t.rect->CachedRect().Contains({local->x, local->y})) return;
    for (int c = t.clip; c >= 0; c = targets.clips[static_cast<std::size_t>(c)].parent) {
      const RectTransform& mask = *targets.clips[static_cast<std::size_t>(c)].rect;
      const auto inClip = Meet(mask);
      if (!inClip || !mask.CachedRect().Contains({inClip->x, inClip->y})) return;
    }
    if (!g.Raycast(screen_, camera_)) return;
    RaycastResult r;
    r.gameObject = Ref<SceneObject>(&g.GetSceneObject());
    r.graphic = Ref<Graphic>(const_cast<Graphic*>(&g));
    r.screenPosition = screen_;
    r.worldPosition = hit;
    if (camera_) r.distance = Vector3::Dot(hit - eye_, forward_);
    r.sortingOrder = canvas_.sortingOrder;
    r.depth = t.drawIndex;
    out_.push_back(std::move(r));
  }

  Vector2 screen_;
  const ICanvasCamera* camera_;
  const Canvas& canvas_;
  std::vector<RaycastResult>& out_;
  Ray ray_;
  Vector3 eye_;
  Vector3 forward_;
};

}  // namespace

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

std::vector<RaycastResult> Raycaster::RaycastAll(const Vector2& screen) {
  std::vector<RaycastResult> results;
  RaycastAll(screen, results);
  return results;
}

void Raycaster::RaycastAll(const Vector2& screen, std::vector<RaycastResult>& results) {
  UiSystem* ui = UiSystem::Current();
  if (!ui) return;
  // A buffer kept between raycasts; a raycast started from inside one (a graphic's own test)
  // uses its own.
  static std::vector<CanvasEntry> kept;
  static bool keptInUse = false;
  std::vector<CanvasEntry> local;
  const bool useKept = !keptInUse;
  std::vector<CanvasEntry>& roots = useKept ? kept : local;
  roots.clear();
  keptInUse = true;
  struct Release {
    bool mine;
    ~Release() {
      if (mine) {
        kept.clear();
        keptInUse = false;
      }
    }
  } release{useKept};
  const std::uint64_t version = Transform::HierarchyVersion();
  for (const Ref<Canvas>& ref : ui->CanvasList()) {
    Canvas* c = ref.Get();
    if (!c) continue;
    // The targets depend on the canvas's subtree only: kept ones with nothing to hit say so
    // before the canvas's switches and path are looked at (most canvases are HP bars).
    const std::uint64_t subtree = c->GetTransform().SubtreeVersion();
    if (c->raycastTargets_ && c->raycastTargets_->version == subtree && !AnyCandidate(*c->raycastTargets_)) continue;
    if (!c->IsActiveAndEnabled() || !c->IsRootCanvas()) continue;
    if (!c->raycastTargets_) c->raycastTargets_ = std::make_unique<RaycastTargets>();
    RaycastTargets& targets = *c->raycastTargets_;
    if (targets.version != subtree) {
      TargetBuilder(*c, targets).Build();
      targets.version = subtree;
    }
    if (!AnyCandidate(targets)) continue;
    if (targets.keyVersion != version) {
      targets.hierarchyKey = HierarchyKey(c->GetTransform());
      targets.keyVersion = version;
    }
    CanvasEntry e{c, c->IsScreenSpaceOverlay(), 0.0f, &targets.hierarchyKey, c->EventCamera(), {}};
    if (e.camera) {
      e.view = e.camera->CanvasView();
      if (!e.overlay) {
        e.distance = Vector3::Dot(c->GetTransform().Position() - RectMath::CameraPosition(e.view),
                                  RectMath::CameraForward(e.view));
      }
    }
    roots.push_back(std::move(e));
  }
  const auto before = [](const CanvasEntry& a, const CanvasEntry& b) {
    if (a.overlay != b.overlay) return a.overlay;
    if (a.canvas->sortingOrder != b.canvas->sortingOrder) return a.canvas->sortingOrder > b.canvas->sortingOrder;
    if (!a.overlay && a.distance != b.distance) return a.distance < b.distance;
    return *a.hierarchy > *b.hierarchy;
  };
  // A stable insertion sort: few canvases, and no buffer to allocate.
  for (std::size_t i = 1; i < roots.size(); ++i) {
    CanvasEntry e = roots[i];
    std::size_t j = i;
    for (; j > 0 && before(e, roots[j - 1]); --j) roots[j] = roots[j - 1];
    roots[j] = e;
  }
  for (const CanvasEntry& e : roots) {
    Tester tester(screen, e.camera, e.view, *e.canvas, results);
    tester.Run(*e.canvas->raycastTargets_);
  }
}

}  // namespace engine::ui
