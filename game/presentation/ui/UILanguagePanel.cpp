/*
 * Builds a list of language buttons and keeps one of them marked as chosen. Init must run first:
 * it creates the items and the map from name to item that marking and clicking look things up in.
 * A click moves the mark, then switches the localisation language, then tells the owner. The back
 * button tears the list down before reporting the close, so the next Init starts from an empty
 * map.
 */
#include "game/presentation/ui/UILanguagePanel.h"

#include <utility>

#include "baselib/kits/CollectionKit.h"
#include "engine/core/Object.h"
#include "engine/l10n/Localization.h"
#include "engine/l10n/Localize.h"
#include "engine/log/Debug.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void UILanguagePanel::Init(std::function<void(bool)> openAction, std::function<void()> changedAction) {
  // Clearing first also drops the back button listener, which is added again below.
  if (!languageItemDic.empty()) UnInit();
  action = std::move(openAction);
  languageAction = std::move(changedAction);
  // The flag keeps a repeated Init from adding a second listener when the map was empty and UnInit
  // was skipped.
  if (AnimatedButton* back = backBtn.Get(); back && !listening_) {
    back->onClick().Add({this, &UILanguagePanel::OnClickBackBtn});
    listening_ = true;
  }
  InitLanguageList();
  lastUseLanguage = engine::l10n::Localization::CurrentLanguage();
  // Needs the items made above, as marking looks them up by name. The other items keep the
  // template's look until a mark is taken off them.
  MarkItem(lastUseLanguage, true);
}

void UILanguagePanel::UnInit() {
  Com::Qarn::AppBase::CollectionKit::ForEach(languageItemDic, [](auto& entry) {
    engine::Transform* item = entry.second.Get();
    if (!item) return;
    // Listeners are cleared before the destroy, so the old item can no longer call into the panel.
    if (engine::Ref<AnimatedButton> button = item->template GetComponent<AnimatedButton>()) button->onClick().Clear();
    engine::Destroy(item->GetSceneObject());
  });
  languageItemDic.clear();
  if (listening_) {
    listening_ = false;
    if (AnimatedButton* back = backBtn.Get()) back->onClick().Remove({this, &UILanguagePanel::OnClickBackBtn});
  }
}

void UILanguagePanel::InitLanguageList() {
  for (const std::string& name : engine::l10n::Localization::Languages()) InitLanguageItemObj(name);
}

void UILanguagePanel::InitLanguageItemObj(const std::string& languageName) {
  const engine::SceneObject* templateObject = languageItemObj.Get();
  if (!templateObject) {
    engine::Debug::LogError("UILanguagePanel: no language item template");
    return;
  }
  engine::Ref<engine::SceneObject> item = engine::Instantiate(*templateObject, itemParent);
  if (!item) return;
  item->SetActive(true);
  engine::Transform& transform = item->GetTransform();
  transform.SetLocalScale(engine::Vector3::One());
  engine::Vector3 local = transform.LocalPosition();
  local.z = 0.0f;
  transform.SetLocalPosition(local);
  engine::SceneObject* label = transform.ChildCount() > 0 ? &transform.GetChild(0).GetSceneObject() : nullptr;
  if (label) {
    // The raw name stays as the text when the label has no Localize; otherwise the term is set
    // below, such as "LanguagePanel/French" for "French".
    if (engine::Ref<engine::ui::Text> text = label->GetComponent<engine::ui::Text>()) text->text = languageName;
  }
  if (engine::Ref<AnimatedButton> button = item->GetComponent<AnimatedButton>()) {
    engine::Ref<UILanguagePanel> panel = engine::MakeRef(*this);
    // Captures a Ref and a copy of the name, so a click after the panel is gone does nothing and
    // the name outlives this call.
    button->onClick().Add(engine::Delegate<void()>::FromCallable([panel, languageName] {
      if (UILanguagePanel* p = panel.Get()) p->ClickSwitchLanguage(languageName);
    }));
  }
  if (label) {
    if (engine::Ref<engine::l10n::Localize> localize = label->GetComponent<engine::l10n::Localize>()) {
      localize->SetTerm(kTermPrefix + languageName);
    }
  }
  languageItemDic[languageName] = engine::MakeRef(transform);
}

void UILanguagePanel::ClickSwitchLanguage(const std::string& languageName) {
  if (languageName == lastUseLanguage) return;
  if (!languageItemDic.contains(languageName)) {
    engine::Debug::LogWarning("UILanguagePanel: no item for the language '" + languageName + "'");
    return;
  }
  // The mark and the language are both updated before the callback, so languageAction sees the new
  // state.
  ChangeSprite(languageName);
  engine::l10n::Localization::SetCurrentLanguage(languageName);
  if (languageAction) languageAction();
}

void UILanguagePanel::ChangeSprite(const std::string& languageName) {
  // The old name is needed here, so lastUseLanguage is overwritten last. Going from "English" to
  // "French" gives English unChooseSprite and makes it pressable, gives French chooseSprite and
  // blocks it, then stores "French".
  MarkItem(lastUseLanguage, false);
  MarkItem(languageName, true);
  lastUseLanguage = languageName;
}

void UILanguagePanel::MarkItem(const std::string& languageName, bool chosen) {
  auto found = languageItemDic.find(languageName);
  // A language without a live item is skipped silently, which covers a current language missing
  // from the list.
  if (found == languageItemDic.end() || !found->second) return;
  engine::Ref<AnimatedButton> button = found->second->GetComponent<AnimatedButton>();
  engine::Ref<engine::ui::Image> image = button ? button->BtnImage() : found->second->GetComponent<engine::ui::Image>();
  if (image) image->sprite = chosen ? chooseSprite : unChooseSprite;
  if (button) button->SetInteractable(!chosen);
}

void UILanguagePanel::OnClickBackBtn() {
  UnInit();
  if (action) action(false);
}

void UILanguagePanel::Describe(engine::TypeBuilder<UILanguagePanel>& t) {
  // Only template references and lastUseLanguage are described; the item map, callbacks and
  // listening flag are run-time state.
  t.Base<engine::Behaviour>();
  t.Field("itemParent", &UILanguagePanel::itemParent);
  t.Field("languageItemObj", &UILanguagePanel::languageItemObj);
  t.Field("backBtn", &UILanguagePanel::backBtn);
  t.Field("chooseSprite", &UILanguagePanel::chooseSprite);
  t.Field("unChooseSprite", &UILanguagePanel::unChooseSprite);
  t.Field("lastUseLanguage", &UILanguagePanel::lastUseLanguage);
}
