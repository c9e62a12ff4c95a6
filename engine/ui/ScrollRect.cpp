/*
 * Drags, wheel turns and normalized positions all become one viewport-space offset handed to
 * MoveContent, the only place here that shifts the content and raises onValueChanged. There the
 * offset is filtered by axis, corrected by ClampOffset, converted to the space of the content's
 * parent and added to the anchored position. Limits and normalized reads both rest on
 * ContentBounds, which is measured afresh on each call. OnBeginDrag must have stored the starting
 * pointer and content positions before OnDrag has any effect.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectMath.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

namespace {
const ICanvasCamera* CameraOf(const Component& c) {
  Ref<Canvas> canvas = c.GetComponentInParent<Canvas>();
  return canvas ? canvas->EventCamera() : nullptr;
}

// Returns a reference so that the per-axis loops can assign through it; axis 0 is x and any other
// value is y.
float& At(Vector2& v, int axis) {
  return axis == 0 ? v.x : v.y;
}
float At(const Vector2& v, int axis) {
  return axis == 0 ? v.x : v.y;
}
}  // namespace

const RectTransform* ScrollRect::ViewRect() const {
  if (const RectTransform* v = viewport.Get()) return v;
  return dynamic_cast<const RectTransform*>(&GetTransform());
}

// Leaves out untouched when it returns false, so callers must test the result first. The box
// encloses all four transformed corners, so rotated or scaled content still gets upright bounds in
// viewport space.
bool ScrollRect::ContentBounds(Bounds2& out) const {
  const RectTransform* view = ViewRect();
  const RectTransform* c = content.Get();
  if (!view || !c) return false;
  const Matrix4x4 toView = view->WorldToLocalMatrix() * c->LocalToWorldMatrix();
  bool first = true;
  for (const Vector3& corner : c->LocalCorners()) {
    const Vector3 p = toView.MultiplyPoint3x4(corner);
    const Vector2 q{p.x, p.y};
    out.min = first ? q : Vector2::Min(out.min, q);
    out.max = first ? q : Vector2::Max(out.max, q);
    first = false;
  }
  return true;
}

Vector2 ScrollRect::ClampOffset(const Vector2& delta) const {
  Bounds2 b;
  if (!ContentBounds(b)) return {};
  const RectTransform* view = ViewRect();
  const Rect v = view->GetRect();
  const Vector2 pivot = content->Pivot();
  Vector2 offset;
  for (int axis = 0; axis < 2; ++axis) {
    // A locked axis keeps a zero offset, so clamping never moves the content along it.
    if (!(axis == 0 ? horizontal : vertical)) continue;
    float cmin = At(b.min, axis) + At(delta, axis);
    float cmax = At(b.max, axis) + At(delta, axis);
    const float vmin = axis == 0 ? v.XMin() : v.YMin();
    const float vmax = axis == 0 ? v.XMax() : v.YMax();
    const float excess = (vmax - vmin) - (cmax - cmin);
    // After growing, one test serves both sizes. With a viewport of 0..100 and content at 30..70
    // with pivot 1, excess is 60, the range becomes -30..70 and the offset is +30, which leaves
    // the content at 60..100, against the top.
    if (excess > 0.0f) {  // smaller than the viewport: grow it around its pivot
      cmin -= excess * At(pivot, axis);
      cmax += excess * (1.0f - At(pivot, axis));
    }
    float o = 0.0f;
    if (cmin > vmin) {
      o = vmin - cmin;
    } else if (cmax < vmax) {
      o = vmax - cmax;
    }
    At(offset, axis) = o;
  }
  return offset;
}

void ScrollRect::MoveContent(const Vector2& viewportDelta) {
  RectTransform* c = content.Get();
  const RectTransform* view = ViewRect();
  if (!c || !view) return;
  Vector2 delta = viewportDelta;
  if (!horizontal) delta.x = 0.0f;
  if (!vertical) delta.y = 0.0f;
  // Clamping looks at the position after the move, so a delta that overshoots is shortened to end
  // exactly at the limit.
  delta += ClampOffset(delta);
  // Nothing left to move means no event, so pushing against a limit does not notify listeners.
  if (delta.x == 0.0f && delta.y == 0.0f) return;
  // Viewport space to the space of the content's parent.
  Vector3 moved = view->TransformVector({delta.x, delta.y, 0.0f});
  // Anchored positions are offsets in the parent's space; without a parent the world-space vector
  // is used as it is.
  if (Ref<Transform> parent = c->Parent()) moved = parent->InverseTransformVector(moved);
  c->SetAnchoredPosition(c->AnchoredPosition() + Vector2(moved.x, moved.y));
  onValueChanged.Invoke(NormalizedPosition());
}

void ScrollRect::ClampContent() {
  // With a zero delta only the correction from ClampOffset remains, so content already within its
  // limits neither moves nor notifies.
  MoveContent({});
}

Vector2 ScrollRect::NormalizedPosition() const {
  Bounds2 b;
  if (!ContentBounds(b)) return {};
  const Rect v = ViewRect()->GetRect();
  Vector2 result;
  for (int axis = 0; axis < 2; ++axis) {
    const float vmin = axis == 0 ? v.XMin() : v.YMin();
    const float hidden = (At(b.max, axis) - At(b.min, axis)) - (axis == 0 ? v.width : v.height);
    if (hidden <= 0.0f) {
      At(result, axis) = vmin > At(b.min, axis) + 0.001f ? 1.0f : 0.0f;
    } else {
      // Hidden length is the part that does not fit. Content 300 long in a viewport of 100 hides
      // 200; with its minimum edge 50 below the viewport's, the result is 50 / 200 = 0.25.
      At(result, axis) = (vmin - At(b.min, axis)) / hidden;
    }
  }
  return result;
}

void ScrollRect::SetAxisNormalized(int axis, float value) {
  Bounds2 b;
  if (std::isnan(value) || !ContentBounds(b)) return;
  const Rect v = ViewRect()->GetRect();
  const float vmin = axis == 0 ? v.XMin() : v.YMin();
  const float hidden = (At(b.max, axis) - At(b.min, axis)) - (axis == 0 ? v.width : v.height);
  // Inverse of NormalizedPosition: for vmin 0, hidden 200 and value 0.25 the content's minimum
  // edge goes to -50. Values outside 0..1 are not rejected here; MoveContent clamps the resulting
  // move.
  const float targetMin = vmin - value * std::max(hidden, 0.0f);
  Vector2 delta;
  At(delta, axis) = targetMin - At(b.min, axis);
  MoveContent(delta);
}

void ScrollRect::SetNormalizedPosition(const Vector2& value) {
  // Each axis is a separate move, so one call can raise onValueChanged twice, the first time with
  // the y position not yet updated.
  SetAxisNormalized(0, value.x);
  SetAxisNormalized(1, value.y);
}
void ScrollRect::SetHorizontalNormalizedPosition(float value) {
  SetAxisNormalized(0, value);
}
void ScrollRect::SetVerticalNormalizedPosition(float value) {
  SetAxisNormalized(1, value);
}

void ScrollRect::OnInitializePotentialDrag(PointerEvent&) {}

void ScrollRect::OnBeginDrag(PointerEvent& event) {
  if (event.button != PointerButton::Left || !IsActiveAndEnabled() || !content) return;
  const RectTransform* view = ViewRect();
  const auto local = view ? RectMath::ScreenToLocal(*view, event.position, CameraOf(*this)) : std::nullopt;
  if (!local) return;
  // Kept in the viewport's space, which does not shift as the content moves.
  pointerStartLocal_ = *local;
  contentStart_ = content->AnchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEvent& event) {
  if (!dragging_ || event.button != PointerButton::Left || !IsActiveAndEnabled() || !content) return;
  const RectTransform* view = ViewRect();
  const auto local = RectMath::ScreenToLocal(*view, event.position, CameraOf(*this));
  if (!local) return;
  // Back to where the drag started, then by the whole pointer movement.
  const Vector2 already = content->AnchoredPosition() - contentStart_;
  Vector3 back = {already.x, already.y, 0.0f};
  if (Ref<Transform> parent = content->Parent()) back = parent->TransformVector(back);
  back = view->InverseTransformVector(back);
  MoveContent(*local - pointerStartLocal_ - Vector2(back.x, back.y));
}

void ScrollRect::OnEndDrag(PointerEvent& event) {
  if (event.button != PointerButton::Left) return;
  dragging_ = false;
}

void ScrollRect::OnScroll(PointerEvent& event) {
  if (!IsActiveAndEnabled()) return;
  Vector2 delta = event.scrollDelta;
  delta.y = -delta.y;  // the wheel turned away from the user scrolls towards the top
  if (vertical && !horizontal) {
    // With one axis allowed, the stronger wheel component drives it, so a sideways wheel still
    // scrolls a vertical list: a delta of (3, -1) becomes (0, 3).
    if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
    delta.x = 0.0f;
  }
  if (horizontal && !vertical) {
    if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
    delta.y = 0.0f;
  }
  MoveContent(delta * scrollSensitivity);
}

void ScrollRect::OnEnabled() {
  if (UiSystem* ui = UiSystem::Current()) ui->AddScrollRect(*this);
}

void ScrollRect::OnDisabled() {
  // Ends the drag, so OnDrag does nothing after re-enabling until a new OnBeginDrag.
  dragging_ = false;
  if (UiSystem* ui = UiSystem::Current()) ui->RemoveScrollRect(*this);
}

void ScrollRect::Describe(TypeBuilder<ScrollRect>& t) {
  t.Base<Behaviour>();
  t.Field("content", &ScrollRect::content);
  t.Field("viewport", &ScrollRect::viewport);
  t.Field("horizontal", &ScrollRect::horizontal);
  t.Field("vertical", &ScrollRect::vertical);
  t.Field("scrollSensitivity", &ScrollRect::scrollSensitivity);
  t.Field("onValueChanged", &ScrollRect::onValueChanged);
}

}  // namespace engine::ui
