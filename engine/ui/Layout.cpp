/*
 * Answers size questions about one rectangle and runs a layout pass on demand. Each size query
 * goes through Property, which asks the layout elements on the rectangle's own object and merges
 * their answers into one number. Nothing is cached, so a query reflects the elements as they are
 * at the call. Rebuild hands the controllers it finds to LayoutRunner and only then lets the
 * scroll views clamp their content.
 */
#include "engine/ui/Layout.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/LayoutRunner.h"
#include "engine/ui/ScrollRect.h"

namespace engine::ui {

namespace {

using Getter = float (ILayoutElement::*)() const;

// An element that is not a Behaviour has no enabled state, so it is consulted unconditionally.
bool Consulted(const ILayoutElement& e) {
  const auto* b = dynamic_cast<const Behaviour*>(&e);
  return !b || b->IsActiveAndEnabled();
}

// The highest priority that gives a usable value wins, and among equals the largest value. With 50
// at priority 0 and 30 and 40 at priority 1 the result is 40; if both at priority 1 answer -1, it
// is 50.
float Property(const RectTransform& rect, Getter getter, float fallback) {
  if (!rect.IsAlive()) return fallback;
  float value = fallback;
  int best = INT_MIN;
  for (const Ref<ILayoutElement>& ref : rect.GetSceneObject().GetComponents<ILayoutElement>()) {
    const ILayoutElement* e = ref.Get();
    if (!e || !Consulted(*e)) continue;
    const int priority = e->LayoutPriority();
    if (priority < 0 || priority < best) continue;
    const float v = (e->*getter)();
    if (!(v >= 0.0f)) continue;  // no opinion (negative or NaN)
    // The best priority rises only after a usable value, so an element without an opinion does not
    // hide those of lower priority.
    if (priority > best) {
      best = priority;
      value = v;
    } else if (v > value) {
      value = v;
    }
  }
  return value;
}

}  // namespace

float Layout::MinWidth(const RectTransform& rect) {
  return Property(rect, &ILayoutElement::MinWidth, 0.0f);
}
float Layout::PreferredWidth(const RectTransform& rect) {
  return std::max(MinWidth(rect), Property(rect, &ILayoutElement::PreferredWidth, 0.0f));
}
float Layout::FlexibleWidth(const RectTransform& rect) {
  return Property(rect, &ILayoutElement::FlexibleWidth, 0.0f);
}
float Layout::MinHeight(const RectTransform& rect) {
  return Property(rect, &ILayoutElement::MinHeight, 0.0f);
}
float Layout::PreferredHeight(const RectTransform& rect) {
  return std::max(MinHeight(rect), Property(rect, &ILayoutElement::PreferredHeight, 0.0f));
}
float Layout::FlexibleHeight(const RectTransform& rect) {
  return Property(rect, &ILayoutElement::FlexibleHeight, 0.0f);
}

float Layout::MinSize(const RectTransform& rect, int axis) {
  // In the three by-axis queries, an axis other than 0 counts as vertical.
  return axis == 0 ? MinWidth(rect) : MinHeight(rect);
}
float Layout::PreferredSize(const RectTransform& rect, int axis) {
  return axis == 0 ? PreferredWidth(rect) : PreferredHeight(rect);
}
float Layout::FlexibleSize(const RectTransform& rect, int axis) {
  return axis == 0 ? FlexibleWidth(rect) : FlexibleHeight(rect);
}

void Layout::Rebuild(RectTransform& rect) {
  if (!rect.IsAlive()) return;
  SceneObject& root = rect.GetSceneObject();
  if (!root.ActiveInHierarchy()) return;
  std::vector<ILayoutController*> controllers;
  for (const Ref<ILayoutController>& c : root.GetComponentsInChildren<ILayoutController>()) {
    if (ILayoutController* p = c.Get()) controllers.push_back(p);
  }
  LayoutRunner::Run(controllers);
  // Clamping comes last because it has to see the sizes and positions the controllers have just
  // set.
  for (const Ref<ScrollRect>& s : root.GetComponentsInChildren<ScrollRect>()) {
    if (ScrollRect* p = s.Get(); p && p->IsActiveAndEnabled()) p->ClampContent();
  }
}

}  // namespace engine::ui
