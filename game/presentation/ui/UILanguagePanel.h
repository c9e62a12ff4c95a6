#pragma once
// The language chooser of the settings dialog: one item per enabled language of the localisation
// layer, the current one marked and not pressable. Choosing another sets the localisation
// layer's language (kept under its own preference key); the profile is not touched.

#include <functional>
#include <map>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tasks/RoutineHost.h"  // completes Behaviour for derived constructors
#include "game/presentation/ui/AnimatedButton.h"

class UILanguagePanel : public engine::Behaviour {
 public:
  static constexpr const char* kTermPrefix = "LanguagePanel/";

  // Where the items are made.
  engine::Ref<engine::Transform> itemParent;
  // Item template: an AnimatedButton with an image; its first child a label with a Localize.
  engine::Ref<engine::SceneObject> languageItemObj;
  engine::Ref<AnimatedButton> backBtn;
  engine::Ref<engine::Sprite> chooseSprite;
  engine::Ref<engine::Sprite> unChooseSprite;
  // Language name -> its item.
  std::map<std::string, engine::Ref<engine::Transform>> languageItemDic;
  // Told false when the panel's back button closes it.
  std::function<void(bool)> action;
  // Run after the language changed.
  std::function<void()> languageAction;
  // The language shown as chosen.
  std::string lastUseLanguage;

  // Stores the callbacks, listens to the back button and makes the items (those of an earlier
  // opening are removed first); the current language's item is marked.
  void Init(std::function<void(bool)> openAction, std::function<void()> changedAction);
  // Removes and destroys every item and stops listening to the back button.
  void UnInit();
  void InitLanguageList();
  // A new item for the language, shown, labelled by the term "LanguagePanel/" + name.
  void InitLanguageItemObj(const std::string& languageName);
  // Nothing for the chosen language or one without an item (warned).
  void ClickSwitchLanguage(const std::string& languageName);
  void ChangeSprite(const std::string& languageName);
  void OnClickBackBtn();

  static void Describe(engine::TypeBuilder<UILanguagePanel>& t);

 private:
  // The item's look: chosen (sprite, not pressable) or not.
  void MarkItem(const std::string& languageName, bool chosen);

  bool listening_ = false;
};
