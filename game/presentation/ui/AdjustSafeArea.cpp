/*
 * Turns the screen's safe area into two static anchor fractions and applies them to UI rectangles.
 * Wake calls InitAdjust before MakeAdjust, since MakeAdjust only reads the shared fractions;
 * called before InitAdjust has ever run, it would use the full width.
 */
#include "game/presentation/ui/AdjustSafeArea.h"

#include "baselib/kits/ScreenKit.h"
#include "engine/core/Lifecycle.h"
#include "engine/math/Rect.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/ui/RectTransform.h"

bool AdjustSafeArea::initialized = false;
float AdjustSafeArea::SafeAnchorMin = AdjustSafeArea::DefaultSafeAnchorMin;
float AdjustSafeArea::SafeAnchorMax = 1.0f;

namespace {

// Each test engine reads its own screen.
const bool kResetHooked = (engine::Lifecycle::OnReset([] {
                             AdjustSafeArea::initialized = false;
                             AdjustSafeArea::SafeAnchorMin = AdjustSafeArea::DefaultSafeAnchorMin;
                             AdjustSafeArea::SafeAnchorMax = 1.0f;
                           }),
                           true);

}  // namespace

void AdjustSafeArea::InitAdjust() {
  (void)kResetHooked;
  if (initialized && !engine::platform::Application::IsEditor()) return;
  initialized = true;
  const engine::Rect safe = engine::platform::Screen::SafeArea();
  const float screenWidth = static_cast<float>(engine::platform::Screen::Width());
  // On a screen 2400 wide with a safe area at x 100 and 2200 wide, these are 100 / 2400 = 0.042
  // and 2300 / 2400 = 0.958.
  const float min = safe.x / screenWidth;
  const float max = (safe.x + safe.width) / screenWidth;
  // Side insets of up to 1 % count as none; a larger one on either side makes both edges follow
  // the safe area.
  if (min > 0.01f || max < 0.99f) {
    SafeAnchorMin = min;
    SafeAnchorMax = max;
    return;
  }
  SafeAnchorMin = 0.0f;
  SafeAnchorMax = Com::Qarn::AppBase::ScreenKit::GetAspectRatio() <= 0.501f ? DefaultSafeAnchorMax : 1.0f;
}

void AdjustSafeArea::MakeAdjust() {
  auto* rect = dynamic_cast<engine::ui::RectTransform*>(&GetTransform());
  if (rect == nullptr) return;
  // An ignored side goes to the parent's edge, whatever the shared fraction.
  rect->SetAnchorMin({ignoreLeftAdjust ? 0.0f : SafeAnchorMin, 0.0f});
  rect->SetAnchorMax({ignoreRightAdjust ? 1.0f : SafeAnchorMax, 1.0f});
}

void AdjustSafeArea::Wake() {
  InitAdjust();
  if (autoAdjust) MakeAdjust();
}

void AdjustSafeArea::Describe(engine::TypeBuilder<AdjustSafeArea>& t) {
  t.Base<engine::Behaviour>();
  t.Field("autoAdjust", &AdjustSafeArea::autoAdjust);
  t.Field("ignoreLeftAdjust", &AdjustSafeArea::ignoreLeftAdjust);
  t.Field("ignoreRightAdjust", &AdjustSafeArea::ignoreRightAdjust);
}
