/*
 * Builds tweens of UI components from one template, which wraps a getter and a setter in a value
 * tween, makes the component its target and hands it to the tween manager. The public functions
 * pick the value to read and write; the two single-axis ones share a helper that takes the axis as
 * an index.
 */
#include "engine/tween/UiTweens.h"

#include <memory>
#include <utility>

#include "engine/core/Ref.h"
#include "engine/tasks/DurationToMicros.h"
#include "engine/tween/ObjectTarget.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/ValueTween.h"

namespace engine::tween {

namespace {

// A value of a UI component read and written through a weak handle: a component that died in
// the middle of an update is neither read nor written.
template <class T, class C, class Get, class Set>
Tween ValueOf(C& target, T end, float d, Get get, Set set) {
  // Both closures outlive this call, so they hold the weak handle and not the reference passed in.
  Ref<C> ref(&target);
  auto core = std::make_shared<detail::ValueTween<T>>(
      [ref, get] {
        // A dead component yields a default value as the start; the setter's own check then drops
        // the writes.
        const C* c = ref.Get();
        return c ? get(*c) : T{};
      },
      [ref, set](T v) {
        if (C* c = ref.Get()) set(*c, v);
      },
      end, DurationToMicros(d));
  // The target has to be in place before scheduling, so that kill by target and the liveness check
  // apply from the first update.
  core->SetTarget(TargetOf(target));
  TweenManager::Start(core);
  return Tween(std::move(core));
}

Tween AnchorAxis(ui::RectTransform& rect, int axis, float value, float d) {
  return ValueOf<float>(
      rect, value, d, [axis](const ui::RectTransform& r) { return r.AnchoredPosition()[axis]; },
      [axis](ui::RectTransform& r, float v) {
        // The position is read afresh at each write, so tweens of x and y can run side by side. At
        // (10, 20), axis 0 with v = 15 writes (15, 20).
        Vector2 p = r.AnchoredPosition();
        p[axis] = v;
        r.SetAnchoredPosition(p);
      });
}

}  // namespace

Tween AnchorPos(ui::RectTransform& rect, Vector2 end, float d) {
  return ValueOf<Vector2>(
      rect, end, d, [](const ui::RectTransform& r) { return r.AnchoredPosition(); },
      [](ui::RectTransform& r, Vector2 v) { r.SetAnchoredPosition(v); });
}
Tween AnchorPosX(ui::RectTransform& rect, float x, float d) { return AnchorAxis(rect, 0, x, d); }
Tween AnchorPosY(ui::RectTransform& rect, float y, float d) { return AnchorAxis(rect, 1, y, d); }

Tween SizeDelta(ui::RectTransform& rect, Vector2 end, float d) {
  return ValueOf<Vector2>(
      rect, end, d, [](const ui::RectTransform& r) { return r.SizeDelta(); },
      [](ui::RectTransform& r, Vector2 v) { r.SetSizeDelta(v); });
}

Tween FillAmount(ui::Image& image, float end, float d) {
  return ValueOf<float>(
      image, end, d, [](const ui::Image& i) { return i.FillAmount(); },
      [](ui::Image& i, float v) { i.SetFillAmount(v); });
}

Tween Fade(ui::Graphic& graphic, float alpha, float d) {
  return ValueOf<float>(
      graphic, alpha, d, [](const ui::Graphic& g) { return g.color.a; },
      [](ui::Graphic& g, float v) { g.color.a = v; });
}

// This writes alpha too: beside a Fade of the same graphic, the tween started later has the last
// word on alpha in an update.
Tween Colour(ui::Graphic& graphic, Color end, float d) {
  return ValueOf<Color>(
      graphic, end, d, [](const ui::Graphic& g) { return g.color; },
      [](ui::Graphic& g, Color v) { g.color = v; });
}

Tween Fade(ui::CanvasGroup& group, float alpha, float d) {
  return ValueOf<float>(
      group, alpha, d, [](const ui::CanvasGroup& g) { return g.alpha; },
      [](ui::CanvasGroup& g, float v) { g.alpha = v; });
}

}  // namespace engine::tween
