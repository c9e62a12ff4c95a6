#pragma once
// Helpers for scene objects, components and the preference store.

#include <string>
#include <string_view>
#include <vector>

#include "baselib/inst/IsNullValue.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine::ui {
class CanvasGroup;
class Graphic;
class RichText;
class Text;
}  // namespace engine::ui

namespace Com::Qarn::AppBase {

class AppKit {
 public:
  // The object's component of type T, added when it has none.
  template <class T>
  static T& GetOrAddComponent(engine::SceneObject& object) {
    if (engine::Ref<T> existing = object.GetComponent<T>()) return *existing;
    return object.AddComponent<T>();
  }

  // Local position zero, local rotation identity, local scale one.
  static void Normalize(engine::Transform& node);

  // Sets the active flag only when it differs; false for a missing or destroyed object or when
  // nothing changed.
  static bool SetActiveVirtual(const engine::Ref<engine::SceneObject>& object, bool isActive);

  // Keeps the colour's red, green and blue and sets its alpha; nothing for a missing or destroyed
  // graphic.
  static void SetAlpha(const engine::Ref<engine::ui::Graphic>& graphic, float alpha);
  static void SetAlpha(const engine::Ref<engine::SpriteRenderer>& renderer, float alpha);
  static void SetAlpha(const engine::Ref<engine::TextMesh>& textMesh, float alpha);

  // Alpha 1 when active, else 0; blocks raycasts only when active and blocksRaycasts. The
  // interactable flag is left alone. Nothing for a missing or destroyed group.
  static void SetCanvasGroupActive(const engine::Ref<engine::ui::CanvasGroup>& group, bool active, bool blocksRaycasts);
  // The group's alpha lies within 0.01 of 1; false for a missing or destroyed group.
  static bool IsCanvasGroupActive(const engine::Ref<engine::ui::CanvasGroup>& group);

  // Sets the text when the component exists; whether it did.
  static bool SafeValue(const engine::Ref<engine::ui::RichText>& text, std::string value);
  static bool SafeValue(const engine::Ref<engine::ui::Text>& text, std::string value);

  // Whether the current pointer (the first touch, else the mouse) is over a UI element; false
  // without an event system.
  static bool IsPointerOverSceneObject();

  // True for a null reference and for a destroyed engine object.
  template <class T>
  static bool IsNull(const T& object) {
    if constexpr (requires { object.IsAlive(); }) {
      return !object.IsAlive();
    } else if constexpr (std::is_convertible_v<T, const engine::Object*>) {
      const engine::Object* o = object;
      return o == nullptr || !o->IsAlive();
    } else {
      return ::Qarn::Inst::IsNullValue(object);
    }
  }

  // A non-empty list is stored as its numbers joined by ","; a null or empty one deletes the key.
  static void SetPrefsIntList(std::string_view key, const std::vector<int>* list);
  static void SetPrefsIntList(std::string_view key, const std::vector<int>& list) { SetPrefsIntList(key, &list); }
  // The stored numbers in order; empty when the key is absent or empty. A stored text with a part
  // that is not a decimal int logs an error and reads as empty.
  static std::vector<int> GetPrefsIntList(std::string_view key);
};

}  // namespace Com::Qarn::AppBase
