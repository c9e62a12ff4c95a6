/*
 * Turns pointer positions into a fraction of the track, the fraction into a value, and the value
 * into anchors for the fill and handle. Presses and drags meet in UpdateDrag, which goes through
 * SetNormalizedValue and SetValue to Set, where value_ is changed, the visuals are refreshed and
 * listeners are told. The offset_ taken at the press is subtracted during the later drags, so
 * OnPointerDown has to come first.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectMath.h"

namespace engine::ui {

namespace {
const ICanvasCamera* CameraOf(const Component& c) {
  Ref<Canvas> canvas = c.GetComponentInParent<Canvas>();
  return canvas ? canvas->EventCamera() : nullptr;
}
}  // namespace

int Slider::AxisIndex() const {
  return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
}

bool Slider::Reversed() const {
  return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
}

float Slider::ClampValue(float value) const {
  // std::clamp requires its lower bound not to exceed the upper, so the limits are ordered first
  // and minValue may be the larger one.
  const float lo = std::min(minValue, maxValue);
  const float hi = std::max(minValue, maxValue);
  float v = std::clamp(value, lo, hi);
  if (wholeNumbers) v = std::round(v);
  return v;
}

void Slider::Set(float value, bool notify) {
  // NaN would pass through the clamp and then differ from every value, itself included, so it is
  // refused here.
  if (std::isnan(value)) return;
  const float v = ClampValue(value);
  if (v == value_) return;
  value_ = v;
  // The value and visuals are both updated before the event, so a listener reads the new state.
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(v);
}

void Slider::SetValue(float value) {
  Set(value, true);
}
void Slider::SetValueWithoutNotify(float value) {
  Set(value, false);
}

float Slider::NormalizedValue() const {
  if (minValue == maxValue) return 0.0f;
  // Also holds for swapped limits: from 10 to 0 with value 2.5 it gives -7.5 / -10 = 0.75.
  return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized) {
  if (std::isnan(normalized)) return;
  SetValue(minValue + (maxValue - minValue) * std::clamp(normalized, 0.0f, 1.0f));
}

void Slider::UpdateVisuals() {
  const int axis = AxisIndex();
  const float n = NormalizedValue();
  // Anchors run left to right and bottom to top, so reversed directions are mirrored. At n = 0.25,
  // RightToLeft puts the handle at 0.75 and the fill over 0.75..1.
  const float at = Reversed() ? 1.0f - n : n;
  if (RectTransform* fill = fillRect.Get()) {
    Vector2 min = fill->AnchorMin();
    Vector2 max = fill->AnchorMax();
    const float from = Reversed() ? at : 0.0f;
    const float to = Reversed() ? 1.0f : at;
    (axis == 0 ? min.x : min.y) = from;
    (axis == 0 ? max.x : max.y) = to;
    fill->SetAnchorMin(min);
    fill->SetAnchorMax(max);
  }
  if (RectTransform* handle = handleRect.Get()) {
    Vector2 min = handle->AnchorMin();
    Vector2 max = handle->AnchorMax();
    (axis == 0 ? min.x : min.y) = at;
    (axis == 0 ? max.x : max.y) = at;
    handle->SetAnchorMin(min);
    handle->SetAnchorMax(max);
  }
}

bool Slider::MayDrag(const PointerEvent& event) const {
  return IsActiveAndEnabled() && IsInteractable() && event.button == PointerButton::Left;
}

const RectTransform* Slider::ClickRect() const {
  if (const RectTransform* handle = handleRect.Get()) {
    // The anchors are fractions of the parent rectangle, so the pointer is measured along that
    // parent; the handle's own rectangle would shift with the value.
    if (const RectTransform* parent = handle->ParentRectTransform()) return parent;
  }
  if (const RectTransform* fill = fillRect.Get()) {
    if (const RectTransform* parent = fill->ParentRectTransform()) return parent;
  }
  return dynamic_cast<const RectTransform*>(&GetTransform());
}

void Slider::UpdateDrag(const PointerEvent& event) {
  const RectTransform* area = ClickRect();
  if (!area) return;
  const auto local = RectMath::ScreenToLocal(*area, event.position, CameraOf(*this));
  if (!local) return;
  const Rect r = area->GetRect();
  const int axis = AxisIndex();
  const float length = axis == 0 ? r.width : r.height;
  // Written as a negation so that a NaN length is refused along with zero and negative ones before
  // the division.
  if (!(length > 0.0f)) return;
  const Vector2 cursor = *local - r.Position() - offset_;
  const float t = std::clamp((axis == 0 ? cursor.x : cursor.y) / length, 0.0f, 1.0f);
  SetNormalizedValue(Reversed() ? 1.0f - t : t);
}

void Slider::OnPointerDown(PointerEvent& event) {
  if (!MayDrag(event)) return;
  Selectable::OnPointerDown(event);
  offset_ = {};
  const RectTransform* handle = handleRect.Get();
  const ICanvasCamera* camera = CameraOf(*this);
  if (handle && RectMath::ContainsScreenPoint(*handle, event.position, camera)) {
    if (const auto local = RectMath::ScreenToLocal(*handle, event.position, camera)) {
      offset_ = *local - handle->GetRect().Center();
    }
    // A press on the handle only records the grab offset; the value stays put until the pointer is
    // dragged.
    return;
  }
  UpdateDrag(event);
}

void Slider::OnDrag(PointerEvent& event) {
  if (!MayDrag(event)) return;
  UpdateDrag(event);
}

void Slider::OnInitializePotentialDrag(PointerEvent& event) {
  event.useDragThreshold = false;
}

void Slider::OnEnabled() {
  // Set refreshes the anchors only when the value changes, so they are brought in line with the
  // starting value here.
  UpdateVisuals();
}

void Slider::Describe(TypeBuilder<Slider>& t) {
  t.Base<Selectable>();
  t.Field("fillRect", &Slider::fillRect);
  t.Field("handleRect", &Slider::handleRect);
  t.Field("direction", &Slider::direction);
  t.Field("minValue", &Slider::minValue);
  t.Field("maxValue", &Slider::maxValue);
  t.Field("wholeNumbers", &Slider::wholeNumbers);
  t.Field("value", &Slider::value_);
  t.Field("onValueChanged", &Slider::onValueChanged);
}

}  // namespace engine::ui
