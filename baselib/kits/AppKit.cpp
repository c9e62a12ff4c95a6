/*
 * Static helpers over engine references and the preference store. Those that take a reference
 * resolve it first and do nothing, or return false, when no object is behind it, so callers may
 * pass unset references without a check. SetPrefsIntList and GetPrefsIntList share one text
 * format, numbers joined by commas, and an absent key stands for the empty list on both sides.
 */
#include "baselib/kits/AppKit.h"

#include <charconv>
#include <cmath>
#include <utility>

#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace Com::Qarn::AppBase {

void AppKit::Normalize(engine::Transform& node) {
  node.SetLocalPosition(engine::Vector3::Zero());
  node.SetLocalRotation(engine::Quaternion::Identity());
  node.SetLocalScale(engine::Vector3::One());
}

// Compares with ActiveSelf first, so a repeated call with the same flag returns false and does not
// reach SetActive.
bool AppKit::SetActiveVirtual(const engine::Ref<engine::SceneObject>& object, bool isActive) {
  if (!object || object->ActiveSelf() == isActive) return false;
  object->SetActive(isActive);
  return true;
}

void AppKit::SetAlpha(const engine::Ref<engine::ui::Graphic>& graphic, float alpha) {
  engine::ui::Graphic* g = graphic.Get();
  if (g == nullptr) return;
  g->color.a = alpha;
}

namespace {
// Shared by the SpriteRenderer and TextMesh overloads, whose colour is reached through Color() and
// SetColor(). The whole colour is read, changed and written back so that the other channels
// survive.
template <class T>
void SetColourAlpha(const engine::Ref<T>& target, float alpha) {
  T* t = target.Get();
  if (t == nullptr) return;
  engine::Color c = t->Color();
  c.a = alpha;
  t->SetColor(c);
}
}  // namespace

void AppKit::SetAlpha(const engine::Ref<engine::SpriteRenderer>& renderer, float alpha) {
  SetColourAlpha(renderer, alpha);
}

void AppKit::SetAlpha(const engine::Ref<engine::TextMesh>& textMesh, float alpha) {
  SetColourAlpha(textMesh, alpha);
}

void AppKit::SetCanvasGroupActive(const engine::Ref<engine::ui::CanvasGroup>& group, bool active, bool blocksRaycasts) {
  engine::ui::CanvasGroup* g = group.Get();
  if (g == nullptr) return;
  g->alpha = active ? 1.0f : 0.0f;
  // A group hidden here must not catch input, so the blocksRaycasts argument counts only together
  // with active.
  g->blocksRaycasts = active && blocksRaycasts;
}

bool AppKit::IsCanvasGroupActive(const engine::Ref<engine::ui::CanvasGroup>& group) {
  const engine::ui::CanvasGroup* g = group.Get();
  // The tolerance absorbs float error: an alpha of 0.995 counts as active, while 0.98, as in the
  // middle of a fade, does not.
  return g != nullptr && std::fabs(g->alpha - 1.0f) < 0.01f;
}

bool AppKit::SafeValue(const engine::Ref<engine::ui::RichText>& text, std::string value) {
  engine::ui::RichText* t = text.Get();
  if (t == nullptr) return false;
  t->text = std::move(value);
  return true;
}

bool AppKit::SafeValue(const engine::Ref<engine::ui::Text>& text, std::string value) {
  engine::ui::Text* t = text.Get();
  if (t == nullptr) return false;
  t->text = std::move(value);
  return true;
}

bool AppKit::IsPointerOverSceneObject() {
  engine::Ref<engine::ui::EventSystem> system = engine::ui::EventSystem::Current();
  if (!system) return false;
  return !system->RaycastAll(engine::Input::PointerPosition()).empty();
}

void AppKit::SetPrefsIntList(std::string_view key, const std::vector<int>* list) {
  if (list == nullptr || list->empty()) {
    // Removing the key leaves nothing stale behind, and GetPrefsIntList reads an absent key as an
    // empty list.
    engine::Prefs::DeleteKey(key);
    return;
  }
  std::string text;
  for (std::size_t i = 0; i < list->size(); ++i) {
    if (i > 0) text += ',';
    text += std::to_string((*list)[i]);
  }
  engine::Prefs::SetString(key, text);
}

std::vector<int> AppKit::GetPrefsIntList(std::string_view key) {
  std::vector<int> list;
  if (!engine::Prefs::HasKey(key)) return list;
  std::string text = engine::Prefs::GetString(key);
  if (text.empty()) return list;
  // The views below point into text, which must stay alive and unchanged until the loop ends.
  std::string_view rest = text;
  for (;;) {
    std::size_t comma = rest.find(',');
    // Without a further comma the position is npos, and substr then yields the whole remainder as
    // the last part.
    std::string_view part = rest.substr(0, comma);
    while (!part.empty() && (part.front() == ' ' || part.front() == '\t')) part.remove_prefix(1);
    while (!part.empty() && (part.back() == ' ' || part.back() == '\t')) part.remove_suffix(1);
    int value = 0;
    std::string_view digits = part;
    // std::from_chars accepts a minus but no plus, so one leading plus is stripped. "+-5" would
    // then pass as -5, so its digits are emptied to make the check below fail.
    if (digits.substr(0, 1) == "+") {
      digits.remove_prefix(1);
      if (digits.substr(0, 1) == "-") digits = {};
    }
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Fails for an empty part ("1,,2"), a number outside int ("3000000000") and leftover
    // characters ("12x"). One bad part discards the numbers already read.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
      engine::Debug::LogError("AppKit.GetPrefsIntList: the value of \"" + std::string(key) +
                              "\" is not a list of ints: \"" + text + "\"");
      return {};
    }
    list.push_back(value);
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  return list;
}

}  // namespace Com::Qarn::AppBase
