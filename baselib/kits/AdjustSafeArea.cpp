/*
 * Turns the screen's safe area into two vertical fractions and applies them as the anchors of a UI
 * rectangle. Wake first makes sure the shared static fractions are computed, then adjusts this
 * instance if autoAdjust is on. AdjustAnchors only reads the fractions, so a call before any
 * InitSafeArea works with the defaults, 0 and 1.
 */
#include "baselib/kits/AdjustSafeArea.h"

#include "baselib/kits/ScreenKit.h"
#include "engine/core/Lifecycle.h"
#include "engine/math/Rect.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/ui/RectTransform.h"

namespace Com::Qarn::AppBase {

bool AdjustSafeArea::initialized = false;
float AdjustSafeArea::SafeAnchorMin = AdjustSafeArea::DefaultSafeAnchorMin;
float AdjustSafeArea::SafeAnchorMax = 1.0f;

void AdjustSafeArea::InitSafeArea() {
  // The static local registers the hook on the first call only; after a reset the next call
  // measures again.
  static const bool hooked = engine::Lifecycle::OnReset([] {
    initialized = false;
    SafeAnchorMin = DefaultSafeAnchorMin;
    SafeAnchorMax = 1.0f;
  });
  (void)hooked;
  if (initialized && !engine::platform::Application::IsEditor()) return;
  initialized = true;
  const engine::Rect safe = engine::platform::Screen::SafeArea();
  const float screenHeight = static_cast<float>(engine::platform::Screen::Height());
  // Pixels become fractions of the height: with a height of 2400, y 60 and a safe height of 2220,
  // bottom is 0.025 and top is 0.95.
  const float bottom = safe.y / screenHeight;
  const float top = (safe.y + safe.height) / screenHeight;
  // Insets of up to one percent count as none; one larger inset is enough for both measured edges
  // to be used.
  if (bottom > 0.01f || top < 0.99f) {
    SafeAnchorMin = bottom;
    SafeAnchorMax = top;
    return;
  }
  SafeAnchorMin = DefaultSafeAnchorMin;
  // A ratio of 0.5 gives a top of 0.96, while 0.5625 gives 1.
  SafeAnchorMax = ScreenKit::GetAspectRatio() <= 0.501f ? DefaultSafeAnchorMax : 1.0f;
}

void AdjustSafeArea::AdjustAnchors() {
  auto* rect = dynamic_cast<engine::ui::RectTransform*>(&GetTransform());
  if (rect == nullptr) return;
  const float bottom = ignoreBottomAdjust ? 0.0f : SafeAnchorMin;
  const float top = ignoreTopAdjust ? 1.0f : SafeAnchorMax;
  rect->SetAnchorMin({0.0f, bottom});
  rect->SetAnchorMax({1.0f, top});
}

void AdjustSafeArea::Wake() {
  InitSafeArea();
  if (autoAdjust) AdjustAnchors();
}

void AdjustSafeArea::Describe(engine::TypeBuilder<AdjustSafeArea>& t) {
  t.Base<engine::Behaviour>();
  t.Field("autoAdjust", &AdjustSafeArea::autoAdjust);
  t.Field("ignoreTopAdjust", &AdjustSafeArea::ignoreTopAdjust);
  t.Field("ignoreBottomAdjust", &AdjustSafeArea::ignoreBottomAdjust);
}

}  // namespace Com::Qarn::AppBase
