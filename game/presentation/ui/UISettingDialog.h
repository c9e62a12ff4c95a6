#pragma once
// The settings dialog: sound-effect and music volume rows, the vibration switch, the language
// button with its panel sliding up inside the dialog, and the privacy-policy and terms-of-service
// pages. Its back button lets the lobby drag units again, then closes it.

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Vector2.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/presentation/ui/AnimatedButton.h"
#include "game/presentation/ui/UILanguagePanel.h"
#include "game/presentation/ui/UISettingListItem.h"
#include "game/shell/Dialog.h"

class UISettingDialog : public Com::Qarn::Dialogs::Dialog<> {
 public:
  static constexpr float kPanelSeconds = 0.5f;
  static constexpr float kPanelTravelPerMaskHeight = 1.5f;

  engine::Ref<UISettingListItem> soundFxSliderItem;
  engine::Ref<UISettingListItem> musicSliderItem;
  engine::Ref<AnimatedButton> backBtn;
  engine::Ref<AnimatedButton> vibrationBtn;
  // Shown while vibration is on, and off.
  engine::Ref<engine::SceneObject> onObj;
  engine::Ref<engine::SceneObject> offObj;
  engine::Ref<AnimatedButton> languageBtn;
  // The language button's label; its Localize shows "LanguagePanel/" + the current language.
  engine::Ref<engine::ui::Text> languageText;
  engine::Ref<AnimatedButton> privacyPolicyBtn;
  engine::Ref<AnimatedButton> termOfServiceBtn;
  engine::Ref<UILanguagePanel> languagePanel;
  // Behind the language panel; active only while the panel is up.
  engine::Ref<engine::SceneObject> languageMask;
  // How far the panel slides.
  float offset = 1000.0f;
  engine::Ref<engine::ui::RectTransform> languageMaskTran;
  engine::Ref<engine::ui::RectTransform> rectTransform;
  // The panel's hidden anchored position.
  engine::Vector2 panelStartPoint;

  // Base show, then binds the buttons, sets up the rows, the switch, the language label and the
  // hidden panel.
  void Show() override;
  // Base close, then unbinds everything (a panel left up is taken down with its items).
  void Close() override;

  void OnClickBackBtn();
  void OnClickVibrationBtn();
  void OnClickPrivacyPolicyBtn();
  void OnClickTermOfServiceBtn();
  void OnClickLanguageBtn();
  void SetVibrationInitialValue();
  void ChangeLanguageBtnText();
  void GetLanguagePanelSize();
  void LanguagePanelAnimation(bool isOpen);

  static void Describe(engine::TypeBuilder<UISettingDialog>& t);

 private:
  void Listen(bool add);
  void MovePanel(float y);

  engine::tween::Tween panelTween_;
  bool listening_ = false;
};
