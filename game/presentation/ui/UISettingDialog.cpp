/*
 * Runs the settings dialog from Show to Close. Show resolves the mask and panel transforms, binds
 * the buttons once, starts the two volume rows, and then measures and hides the language panel,
 * whose slide is worked out from the mask's height. Clicks then change the vibration switch in the
 * profile, open web pages or raise the language panel, and the panel reports back through two
 * callbacks that move it and refresh the button's label. The slide positions come from offset and
 * panelStartPoint, so GetLanguagePanelSize has to run before MovePanel is given a target. Close
 * undoes the bindings and kills a slide still in progress.
 */
#include "game/presentation/ui/UISettingDialog.h"

#include <string>

#include "engine/l10n/Localization.h"
#include "engine/l10n/Localize.h"
#include "engine/log/Debug.h"
#include "engine/platform/Device.h"
#include "engine/tween/UiTweens.h"
#include "game/config/GameConfig.h"
#include "game/presentation/ui/UIUtil.h"
#include "game/shell/EventBusObj.h"
#include "game/shell/GameClient.h"
#include "game/shell/events/LobbyDisableDrayEvent.h"
#include "game/storage/UserComponent.h"

namespace {

using UIGeneralModule::Util::UIUtil;
using Handler = void (UISettingDialog::*)();

// Returns null both without a user component and while its AccountInfo is unset, so callers need
// only one check before they read or store a setting.
UserComponent* Profile() {
  UserComponent* user = GameClient::User().Get();
  return user && user->AccountInfo ? user : nullptr;
}

// The cast gives null for a plain, non-UI transform, and the resulting empty Ref makes the later
// size and move steps skip their work. A transform can be passed as the component too, which is
// how Show gets the mask's.
engine::Ref<engine::ui::RectTransform> RectOf(const engine::Component* component) {
  if (!component) return {};
  return engine::Ref<engine::ui::RectTransform>(dynamic_cast<engine::ui::RectTransform*>(&component->GetTransform()));
}

// A null url means there is no config and an empty one means the config holds no address. Both are
// logged with the page's name, and nothing is opened.
void OpenPage(const std::string* url, const char* page) {
  if (!url || url->empty()) {
    engine::Debug::LogError(std::string("UISettingDialog: no address for the ") + page + " page");
    return;
  }
  engine::platform::Device::OpenUrl(*url);
}

}  // namespace

// The order matters: both transforms must be resolved before GetLanguagePanelSize, which reads the
// mask's height and moves the panel, and that step comes last because it also switches the mask
// off.
void UISettingDialog::Show() {
  Com::Qarn::Dialogs::Dialog<>::Show();
  engine::SceneObject* mask = languageMask.Get();
  languageMaskTran = mask ? RectOf(&mask->GetTransform()) : engine::Ref<engine::ui::RectTransform>();
  rectTransform = RectOf(languagePanel.Get());
  Listen(true);
  if (UISettingListItem* row = soundFxSliderItem.Get()) row->Init();
  if (UISettingListItem* row = musicSliderItem.Get()) row->Init();
  SetVibrationInitialValue();
  ChangeLanguageBtnText();
  GetLanguagePanelSize();
}

void UISettingDialog::Close() {
  Com::Qarn::Dialogs::Dialog<>::Close();
  if (UISettingListItem* row = soundFxSliderItem.Get()) row->UnInit();
  if (UISettingListItem* row = musicSliderItem.Get()) row->UnInit();
  // An empty languageItemDic means the panel has no items to take down, so UnInit is skipped.
  if (UILanguagePanel* panel = languagePanel.Get(); panel && !panel->languageItemDic.empty()) panel->UnInit();
  panelTween_.Kill();
  Listen(false);
}

// The listening_ flag makes repeated calls harmless: a second Show without a Close adds no second
// listener, so one click still runs its handler once.
void UISettingDialog::Listen(bool add) {
  if (add == listening_) return;
  listening_ = add;
  const std::pair<const engine::Ref<AnimatedButton>*, Handler> bindings[] = {
      {&backBtn, &UISettingDialog::OnClickBackBtn},
      {&vibrationBtn, &UISettingDialog::OnClickVibrationBtn},
      {&privacyPolicyBtn, &UISettingDialog::OnClickPrivacyPolicyBtn},
      {&termOfServiceBtn, &UISettingDialog::OnClickTermOfServiceBtn},
      {&languageBtn, &UISettingDialog::OnClickLanguageBtn},
  };
  for (const auto& [button, handler] : bindings) {
    AnimatedButton* b = button->Get();
    // A button missing from the template is skipped, and the others still work.
    if (!b) continue;
    // Removal builds a new delegate from the same object and handler, so it relies on delegates
    // comparing by that pair and not by identity.
    const engine::Delegate<void()> listener(this, handler);
    if (add) {
      b->onClick().Add(listener);
    } else {
      b->onClick().Remove(listener);
    }
  }
}

// The lobby is told before the dialog closes. A missing bus only costs the lobby its message, and
// the dialog still closes.
void UISettingDialog::OnClickBackBtn() {
  if (EventBusObj* holder = EventBusObj::Instance().Get(); holder && holder->MyEventBus) {
    holder->MyEventBus->Publish(LobbyDisableDrayEvent(true));
  } else {
    engine::Debug::LogWarning("UISettingDialog: no event bus; the lobby is not told to allow dragging");
  }
  Close();
}

void UISettingDialog::OnClickVibrationBtn() {
  // The current state is read from the visible icon, not from the profile, so the switch still
  // flips on screen when there is no profile to store it in. A missing onObj reads as off.
  const bool wasOn = onObj && onObj->ActiveSelf();
  UIUtil::SetUiActive(onObj, !wasOn);
  UIUtil::SetUiActive(offObj, wasOn);
  if (UserComponent* user = Profile()) {
    user->SetVibrationSwitch(!wasOn);
  } else {
    engine::Debug::LogWarning("UISettingDialog: no player profile; the vibration switch is not stored");
  }
}

void UISettingDialog::OnClickPrivacyPolicyBtn() {
  const GameConfig* config = GameConfig::Instance();
  OpenPage(config ? &config->Url_Privacy : nullptr, "privacy-policy");
}

void UISettingDialog::OnClickTermOfServiceBtn() {
  const GameConfig* config = GameConfig::Instance();
  OpenPage(config ? &config->Url_Service : nullptr, "terms-of-service");
}

// Sets the panel up anew on each click, turns the mask on and starts the slide upwards. The mask
// is switched on here because LanguagePanelAnimation only ever switches it off.
void UISettingDialog::OnClickLanguageBtn() {
  UILanguagePanel* panel = languagePanel.Get();
  if (!panel) {
    engine::Debug::LogError("UISettingDialog: the template has no language panel");
    return;
  }
  UIUtil::SetUiActive(languageMask, true);
  // The callbacks hold a Ref and test it on each call, so a callback that comes when the dialog
  // can no longer be reached does nothing.
  engine::Ref<UISettingDialog> self = engine::MakeRef(*this);
  panel->Init(
      [self](bool isOpen) {
        if (UISettingDialog* d = self.Get()) d->LanguagePanelAnimation(isOpen);
      },
      [self] {
        if (UISettingDialog* d = self.Get()) d->ChangeLanguageBtnText();
      });
  MovePanel(panelStartPoint.y + offset);
}

// Without a profile the switch shows off.
void UISettingDialog::SetVibrationInitialValue() {
  const UserComponent* user = Profile();
  const bool on = user && user->VibrationSwitch();
  UIUtil::SetUiActive(onObj, on);
  UIUtil::SetUiActive(offObj, !on);
}

// Runs at Show and again from the panel's second callback, so the label follows a language change
// while the dialog is open. A label without a Localize component keeps its text.
void UISettingDialog::ChangeLanguageBtnText() {
  const engine::ui::Text* label = languageText.Get();
  if (!label) return;
  if (engine::Ref<engine::l10n::Localize> localize = label->GetComponent<engine::l10n::Localize>()) {
    localize->SetTerm(UILanguagePanel::kTermPrefix + engine::l10n::Localization::CurrentLanguage());
  }
}

// Takes the panel's current anchored position as the raised one and hides the panel by offset
// below it. With a mask height of 800, offset becomes 1.5 * 800 = 1200, so a panel at y 0 goes to
// -1200 and opening brings it back to -1200 + 1200 = 0. Without a mask transform offset keeps its
// earlier value, 1000 by default.
void UISettingDialog::GetLanguagePanelSize() {
  if (const engine::ui::RectTransform* mask = languageMaskTran.Get()) {
    offset = kPanelTravelPerMaskHeight * mask->GetRect().height;
  }
  if (engine::ui::RectTransform* panel = rectTransform.Get()) {
    engine::Vector2 hidden = panel->AnchoredPosition();
    hidden.y -= offset;
    panel->SetAnchoredPosition(hidden);
    panelStartPoint = hidden;
  }
  UIUtil::SetUiActive(languageMask, false);
}

// On closing, the mask goes at once while the panel still takes kPanelSeconds to slide down.
void UISettingDialog::LanguagePanelAnimation(bool isOpen) {
  if (isOpen) {
    MovePanel(panelStartPoint.y + offset);
    return;
  }
  UIUtil::SetUiActive(languageMask, false);
  MovePanel(panelStartPoint.y);
}

// The target is an absolute anchored y, so asking twice for the same place, as a click followed by
// an open callback can, still ends there. The tween is kept so that Close can stop it.
void UISettingDialog::MovePanel(float y) {
  engine::ui::RectTransform* panel = rectTransform.Get();
  if (!panel) return;
  panelTween_ = engine::tween::AnchorPosY(*panel, y, kPanelSeconds).LinkTo(*this);
}

// Registers the public fields under their names; panelTween_ and listening_ are run-time state and
// stay out.
void UISettingDialog::Describe(engine::TypeBuilder<UISettingDialog>& t) {
  t.Base<Com::Qarn::Dialogs::Dialog<>>();
  t.Field("soundFxSliderItem", &UISettingDialog::soundFxSliderItem);
  t.Field("musicSliderItem", &UISettingDialog::musicSliderItem);
  t.Field("backBtn", &UISettingDialog::backBtn);
  t.Field("vibrationBtn", &UISettingDialog::vibrationBtn);
  t.Field("onObj", &UISettingDialog::onObj);
  t.Field("offObj", &UISettingDialog::offObj);
  t.Field("languageBtn", &UISettingDialog::languageBtn);
  t.Field("languageText", &UISettingDialog::languageText);
  t.Field("privacyPolicyBtn", &UISettingDialog::privacyPolicyBtn);
  t.Field("termOfServiceBtn", &UISettingDialog::termOfServiceBtn);
  t.Field("languagePanel", &UISettingDialog::languagePanel);
  t.Field("languageMask", &UISettingDialog::languageMask);
  t.Field("offset", &UISettingDialog::offset);
  t.Field("languageMaskTran", &UISettingDialog::languageMaskTran);
  t.Field("rectTransform", &UISettingDialog::rectTransform);
  t.Field("panelStartPoint", &UISettingDialog::panelStartPoint);
}
