/*
 * Small stateless helpers for UI code, apart from one cached value, the canvas match, which is
 * computed on first use and cleared by an engine reset. Activity changes end in AppKit and text
 * fitting in TextKit, while the number and pointer helpers do their own work.
 */
#include "game/presentation/ui/UIUtil.h"

#include "baselib/kits/AppKit.h"
#include "baselib/kits/TextKit.h"
#include "engine/core/Lifecycle.h"
#include "engine/input/Input.h"
#include "engine/log/FloatText.h"
#include "engine/platform/Screen.h"
#include "engine/ui/EventSystem.h"

namespace UIGeneralModule::Util {

// Holds the match of 0 or 1, not the ratio itself.
std::optional<float> UIUtil::AspectRatio;

namespace {

// Each test engine works the match out for its own screen.
const bool kResetHooked = engine::Lifecycle::OnReset([] { UIUtil::AspectRatio.reset(); });

// Divides in double and then narrows to float, which keeps about seven significant digits: 12345
// with unit 1e3 gives 12.345.
std::string Shortened(std::int64_t num, double unit, const char* suffix) {
  const float value = static_cast<float>(static_cast<double>(num) / unit);
  return engine::FloatText(value) + suffix;
}

}  // namespace

void UIUtil::SetUiActive(const engine::Ref<engine::SceneObject>& go, bool active) {
  Com::Qarn::AppBase::AppKit::SetActiveVirtual(go, active);
}

void UIUtil::SetUiActive(const engine::Ref<engine::ui::RectTransform>& rect, bool active) {
  // The explicit template argument is needed: a plain call would pick this same overload again and
  // never end.
  SetUiActive<engine::ui::RectTransform>(rect, active);
}

void UIUtil::SetUiAlpha(const engine::Ref<engine::ui::Image>& image, float alpha) {
  if (engine::ui::Image* i = image.Get()) i->color.a = alpha;
}

float UIUtil::GetMatchWidthOrHeight() {
  (void)kResetHooked;
  if (!AspectRatio) {
    const float ratio =
        static_cast<float>(engine::platform::Screen::Width()) / static_cast<float>(engine::platform::Screen::Height());
    // A 1080 x 1920 screen gives 0.5625 and so 0; 1536 x 2048 gives 0.75 and so 1. A later change
    // of screen size has no effect until the cache is reset.
    AspectRatio = ratio >= 0.68f ? 1.0f : 0.0f;
  }
  return *AspectRatio;
}

void UIUtil::UpdateTextByTextLength(std::string_view str, const engine::Ref<engine::ui::Text>& text) {
  Com::Qarn::AppBase::TextKit::AutoAdjustAlignment(str, text);
}

int UIUtil::CalculateLengthOfText(std::string_view message, const engine::Ref<engine::ui::Text>& text) {
  return Com::Qarn::AppBase::TextKit::CalculateLengthOfText(message, text);
}

// Tests the largest unit first. 9999 stays "9999", 10000 becomes "10K", and 999999 is still in
// thousands as "999.999K".
std::string UIUtil::GetDisplayNum(std::int64_t num) {
  if (num >= 1'000'000'000) return Shortened(num, 1e9, "B");
  if (num >= 1'000'000) return Shortened(num, 1e6, "M");
  if (num > 9999) return Shortened(num, 1e3, "K");
  return std::to_string(num);
}

bool UIUtil::IsPointerOverSceneObject(std::optional<std::vector<engine::ui::RaycastResult>>& results) {
  engine::Ref<engine::ui::EventSystem> system = engine::ui::EventSystem::Current();
  if (!system) {
    // Clears hits left from an earlier call. An empty optional means no event system, an empty
    // vector means nothing was hit.
    results.reset();
    return false;
  }
  results = system->RaycastAll(engine::Input::MousePosition());
  return !results->empty();
}

}  // namespace UIGeneralModule::Util
