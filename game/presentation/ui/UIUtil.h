#pragma once
// UI helpers shared by the dialogs: activity and alpha setters, the canvas match of this screen,
// text fitting and measuring, short number texts and the pointer-over-UI test.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RaycastResult.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace UIGeneralModule::Util {

class UIUtil {
 public:
  UIUtil() = delete;

  // GetMatchWidthOrHeight's result once computed.
  static std::optional<float> AspectRatio;

  // Sets the object's own active flag when the object exists and the flag differs.
  static void SetUiActive(const engine::Ref<engine::SceneObject>& go, bool active);
  static void SetUiActive(const engine::Ref<engine::ui::RectTransform>& rect, bool active);
  template <class T>
  static void SetUiActive(const engine::Ref<T>& component, bool active) {
    if (const T* c = component.Get()) SetUiActive(engine::Ref<engine::SceneObject>(&c->GetSceneObject()), active);
  }
  // Keeps red, green and blue; nothing without an image.
  static void SetUiAlpha(const engine::Ref<engine::ui::Image>& image, float alpha);
  // 1 when screen width / height >= 0.68, else 0; worked out once.
  static float GetMatchWidthOrHeight();
  // Centres the label when the text fits its width, else aligns it middle-left; sets the text.
  static void UpdateTextByTextLength(std::string_view str, const engine::Ref<engine::ui::Text>& text);
  // The sum of the advances of the message's characters in the label's font and size.
  static int CalculateLengthOfText(std::string_view message, const engine::Ref<engine::ui::Text>& text);
  // "1.5M", "12.345K", "2B"; up to 9999 (and every negative number) the plain integer.
  static std::string GetDisplayNum(std::int64_t num);
  // Whether the mouse is over a UI element; results gets the hits (none without an event system).
  static bool IsPointerOverSceneObject(std::optional<std::vector<engine::ui::RaycastResult>>& results);
  template <class T>
  static T& GetOrAddComponent(engine::SceneObject& go) {
    if (engine::Ref<T> existing = go.GetComponent<T>()) return *existing;
    return go.AddComponent<T>();
  }
};

}  // namespace UIGeneralModule::Util
