/*
 * Runs the lobby's main dialog. Show binds the buttons and bus events and pays out waiting coins,
 * and Close unbinds them. A victory event leaves its coin count in the static collectGoldCount_,
 * which DeliverCoin turns into a particle flight and clears. A battle click locks the buttons and
 * plays the stage title, whose callbacks publish the request and lift the click guard.
 * PlayBtnCanvasAnim slides the edge panels in or out, then unlocks the buttons and, on opening,
 * delivers coins.
 */
#include "game/lobby/UIMainDialog.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Lifecycle.h"
#include "engine/log/Debug.h"
#include "engine/log/FloatText.h"
#include "engine/log/Format.h"
#include "engine/scene/Instantiate.h"
#include "engine/tween/UiTweens.h"
#include "game/barracks/BarracksManager.h"
#include "game/battle/BattleBus.h"
#include "game/config/ConstGoodsID.h"
#include "game/config/GameConfig.h"
#include "game/lobby/LobbyKit.h"
#include "game/lobby/ParticleTargetMove.h"
#include "game/lobby/PlayStageTitle.h"
#include "game/lobby/StageTitle.h"
#include "game/presentation/audio/MusicListener.h"
#include "game/presentation/ui/UISettingDialog.h"
#include "game/presentation/ui/UIUtil.h"
#include "game/shell/DialogUtil.h"
#include "game/shell/EventBusObj.h"
#include "game/shell/GameClient.h"
#include "game/shell/events/AfterMergeUnitInfoEvent.h"
#include "game/shell/events/LobbyDisableDrayEvent.h"
#include "game/shell/events/LobbyDrayUnitEvent.h"
#include "game/shell/events/StateEventBattleSplite.h"
#include "game/shell/events/UIEventGameVictory.h"
#include "game/shell/events/UIEventLobbyClickBattle.h"
#include "game/shell/events/UIEventLobbyClickLineup.h"
#include "game/storage/UserComponent.h"

int UIMainDialog::collectGoldCount_ = 0;

namespace {

using UIGeneralModule::Util::UIUtil;
using Handler = void (UIMainDialog::*)();

// Initialising this constant is what registers the hook. The count is static and outlives a
// dialog, so it has to be zeroed on a reset.
const bool kResetHooked = engine::Lifecycle::OnReset([] { UIMainDialog::SetcollectGoldCount(0); });

SceneEventBus* Bus() {
  engine::Ref<EventBusObj> holder = EventBusObj::Instance();
  return holder ? holder->MyEventBus.Get() : nullptr;
}

// Without a user or its loaded info the balance reads as 0, so the label can be filled at any
// time.
int ProfileGold() {
  UserComponent* user = GameClient::User().Get();
  if (!user || !user->UserInfo) return 0;
  return user->GetGoodsCount(ConstGoodsID::Coin);
}

float PanelSeconds() {
  const GameConfig* config = GameConfig::Instance();
  // Without a configuration instance, a default-constructed one supplies the duration.
  return config ? config->UIMainBtnAniDuration : GameConfig().UIMainBtnAniDuration;
}

// One panel's slide along one axis of its anchored position, from `from` to `to`.
engine::tween::Tween Slide(engine::ui::RectTransform& panel, bool vertical, float from, float to, float d,
                           engine::tween::Ease ease) {
  // The panel jumps to `from` at once, whatever position an earlier slide left it in. The
  // conditional picks a reference to one coordinate, so the other axis keeps its value.
  engine::Vector2 start = panel.AnchoredPosition();
  (vertical ? start.y : start.x) = from;
  panel.SetAnchoredPosition(start);
  engine::tween::Tween move =
      vertical ? engine::tween::AnchorPosY(panel, to, d) : engine::tween::AnchorPosX(panel, to, d);
  return move.Ease(ease);
}

}  // namespace

void UIMainDialog::Show() {
  Com::Qarn::Dialogs::Dialog<>::Show();
  Init();
}

void UIMainDialog::Close() {
  Com::Qarn::Dialogs::Dialog<>::Close();
  UnInit();
}

void UIMainDialog::Init() {
  (void)kResetHooked;
  // The label is written before DeliverCoin, so it shows the balance even when no coins are
  // waiting.
  LobbyKit::SetText(goldCountText, GetGoldShowValue());
  Listen(true);
  DeliverCoin();
}

void UIMainDialog::UnInit() {
  Listen(false);
}

void UIMainDialog::Listen(bool add) {
  // Makes repeated calls harmless: a second Init adds no duplicate listeners, and an UnInit
  // without an Init removes nothing.
  if (add == listening_) return;
  listening_ = add;
  // One table serves both adding and removing, so a button listed here is unbound with the same
  // handler it was bound with. Buttons the template lacks are skipped.
  const std::pair<const engine::Ref<AnimatedButton>*, Handler> bindings[] = {
      {&battleStartBtn, &UIMainDialog::OnClickBattleStartBtn},
      {&lineupEditBtn, &UIMainDialog::OnClickLineupEditBtn},
      {&drawCardsBtn, &UIMainDialog::OnClickDrawCards},
      {&settingsBtn, &UIMainDialog::OnClickSettingsBtn},
  };
  for (const auto& [button, handler] : bindings) {
    AnimatedButton* b = button->Get();
    if (!b) continue;
    const engine::Delegate<void()> listener(this, handler);
    if (add) {
      b->onClick().Add(listener);
    } else {
      b->onClick().Remove(listener);
    }
  }
  SceneEventBus* bus = Bus();
  if (!bus) {
    // Logged only when adding; on removal a vanished bus leaves nothing to unsubscribe from.
    if (add) engine::Debug::LogError("UIMainDialog: no event bus; victories, merges and drags are not followed");
    return;
  }
  if (add) {
    bus->Subscribe(this, &UIMainDialog::ProductCoinOnVictory);
    bus->Subscribe(this, &UIMainDialog::AfterMergeUnitInfo);
    bus->Subscribe(this, &UIMainDialog::DrayUnitDisableBtn);
  } else {
    bus->Unsubscribe(this, &UIMainDialog::ProductCoinOnVictory, false);
    bus->Unsubscribe(this, &UIMainDialog::AfterMergeUnitInfo, false);
    bus->Unsubscribe(this, &UIMainDialog::DrayUnitDisableBtn, false);
  }
}

std::string UIMainDialog::GoldText(int g) {
  // 9999 is shown in full. 12345 becomes 12.345, then 123.45 rounded to 123, giving "12.3K"; the
  // tie 12250 goes to the even digit and gives "12.2K".
  if (g < 10000) return engine::FloatText(static_cast<float>(g));
  const float thousands = static_cast<float>(g) / 1000.0f;
  // One decimal, ties to the even digit (the default rounding mode of nearbyint).
  const double rounded = std::nearbyint(static_cast<double>(thousands) * 10.0) / 10.0;
  return engine::DoubleText(rounded) + "K";
}

std::string UIMainDialog::GetGoldShowValue() const {
  return GoldText(ProfileGold());
}

void UIMainDialog::UpdateGoldCount() {
  LobbyKit::SetText(goldCountText, GetGoldShowValue());
}

void UIMainDialog::AddGoldCount(int coinNum) {
  // Shows the number it is given as the new total; nothing is added to the old text.
  LobbyKit::SetText(goldCountText, GoldText(coinNum));
}

void UIMainDialog::DisableBtn(bool value) {
  for (const engine::Ref<AnimatedButton>* button : {&battleStartBtn, &lineupEditBtn, &settingsBtn, &drawCardsBtn}) {
    // The argument is the interactable state itself: true enables the buttons and false disables
    // them.
    if (AnimatedButton* b = button->Get()) b->SetInteractable(value);
  }
}

void UIMainDialog::DrayUnitDisableBtn(const LobbyDrayUnitEvent& e) {
  // Negated because a drag in progress must switch the buttons off and its end must switch them
  // on.
  DisableBtn(!e.isLobbyDrayUnit);
}

void UIMainDialog::ProductCoinOnVictory(const UIEventGameVictory& e) {
  // Replaces any waiting count instead of adding to it: victories of 5 and then 8 leave 8.
  collectGoldCount_ = e.count;
}

void UIMainDialog::ChangeCollectImageState(bool display) {
  // Only true has an effect. The battle request passes it, which drops coins still waiting from an
  // earlier victory.
  if (display) collectGoldCount_ = 0;
}

void UIMainDialog::DeliverCoin() {
  // Both Init and the end of the opening slide come here; whichever is first takes the coins, and
  // the other finds 0 and returns.
  if (collectGoldCount_ <= 0) return;
  engine::Ref<engine::SceneObject> effectObject = LobbyKit::InstantiateTemplate(CoinEffectAddress, "UIMainDialog");
  engine::Ref<ParticleTargetMove> effect =
      effectObject ? effectObject->GetComponent<ParticleTargetMove>() : engine::Ref<ParticleTargetMove>();
  // Only the flight is lost here: the label is refreshed from the profile balance, and the count
  // is cleared so the failure is not repeated at the next opening.
  if (!effect) {
    if (effectObject) {
      engine::Debug::LogError(std::string("UIMainDialog: the template \"") + CoinEffectAddress +
                              "\" has no ParticleTargetMove; no coins fly");
      engine::Destroy(*effectObject);
    }
    collectGoldCount_ = 0;
    UpdateGoldCount();
    return;
  }
  engine::Transform& placed = effectObject->GetTransform();
  placed.SetParent(GetTransform(), false);
  // Centring comes before Position() is read below, because that position is the fallback target
  // when there is no counter.
  placed.SetLocalPosition(engine::Vector3::Zero());
  // Shared because ParticleTargetMove calls a fresh copy of the callback for each arrival; a count
  // held by value would start again from the full number every time.
  const auto remaining = std::make_shared<int>(collectGoldCount_);
  engine::Vector3 target = placed.Position();
  if (const engine::ui::RectTransform* counter = goldOriginTran.Get()) {
    target = counter->Position();
  } else {
    engine::Debug::LogWarning("UIMainDialog: the template has no goldOriginTran; the coins fly to the dialog's centre");
  }
  effect->Play(
      target, collectGoldCount_,
      [this, remaining] {
        MusicListener::PlayGetCoin();
        *remaining = std::max(*remaining - 1, 0);
        // With a balance of 120 and 5 coins the arrivals show 116, 117, 118, 119 and 120. The
        // floor of 0 above keeps surplus arrivals from showing more than the balance.
        AddGoldCount(ProfileGold() - *remaining);
      },
      [this, effectObject] {
        // Writes the true balance whatever number the arrivals reached, for example when particles
        // expired on the way. The effect is destroyed last, since this callback comes from its own
        // component.
        UpdateGoldCount();
        if (engine::SceneObject* o = effectObject.Get()) engine::Destroy(*o);
      });
  // Cleared as soon as the flight has its count, so another call during the flight does not launch
  // the same coins again.
  collectGoldCount_ = 0;
}

void UIMainDialog::FlushRedPoint() {
  const std::size_t n = BarracksManager::Instance().GetUnLineupUnits().size();
  if (n == 0) {
    UIUtil::SetUiActive(lineUpRedPoint, false);
    return;
  }
  UIUtil::SetUiActive(lineUpRedPoint, true);
  // The count is capped at the largest int before the cast, which could not represent a bigger
  // size.
  LobbyKit::SetText(notViewText, engine::Format("{0:0}", static_cast<int>(std::min<std::size_t>(n, 2147483647u))));
}

void UIMainDialog::PlayBtnCanvasAnim(bool isOpen) {
  const float d = PanelSeconds();
  if (isOpen) {
    // Refreshed before the slide, so the strip comes into view with the current level.
    if (StageTitle* strip = stageTitle.Get()) strip->FlushLevelInfo();
  }
  // Published ahead of the panel check, so listeners get the click state and the slide duration
  // even when a panel is missing.
  EasyBattleSystem::detail::Publish(StateEventBattleSplite(isClickStartBattle, d));
  engine::ui::RectTransform* top = TopRect.Get();
  engine::ui::RectTransform* bottom = bottomRect.Get();
  engine::ui::RectTransform* left = LeftRect.Get();
  engine::ui::RectTransform* right = RightRect.Get();
  // The slides are all or nothing, and the completion step below belongs to them.
  if (!top || !bottom || !left || !right) return;
  const engine::tween::Ease ease = isOpen ? engine::tween::Ease::OutBack : engine::tween::Ease::OutCubic;
  const float out = PanelTravel;
  // Top and right leave in the positive direction, bottom and left in the negative one. Opening
  // runs from the outer offset to 0, closing from 0 to that offset.
  Slide(*top, true, isOpen ? out : 0.0f, isOpen ? 0.0f : out, d, ease).LinkTo(*this);
  Slide(*bottom, true, isOpen ? -out : 0.0f, isOpen ? 0.0f : -out, d, ease).LinkTo(*this);
  Slide(*left, false, isOpen ? -out : 0.0f, isOpen ? 0.0f : -out, d, ease).LinkTo(*this);
  // The four slides share one duration, so the completion of this one stands for all of them.
  Slide(*right, false, isOpen ? out : 0.0f, isOpen ? 0.0f : out, d, ease).LinkTo(*this).OnComplete([this, isOpen] {
    DisableBtn(true);
    if (isOpen) DeliverCoin();
  });
}

void UIMainDialog::OnClickBattleStartBtn() {
  // Ignores clicks until `finished` clears the flag, so one title cannot lead to two battle
  // requests.
  if (isClickStartBattle) return;
  DisableBtn(false);
  isClickStartBattle = true;
  // The title runs `request` after its hold and `finished` at its very end; without a title both
  // run at once below.
  const auto request = [this] {
    EasyBattleSystem::detail::Publish(UIEventLobbyClickBattle());
    ChangeCollectImageState(true);
  };
  const auto finished = [this] { isClickStartBattle = false; };
  engine::Ref<engine::SceneObject> titleObject = LobbyKit::InstantiateTemplate(StageTitleAddress, "UIMainDialog");
  engine::Ref<PlayStageTitle> title =
      titleObject ? titleObject->GetComponent<PlayStageTitle>() : engine::Ref<PlayStageTitle>();
  if (!title) {
    if (titleObject) {
      engine::Debug::LogError(std::string("UIMainDialog: the template \"") + StageTitleAddress +
                              "\" has no PlayStageTitle; the battle starts without it");
      engine::Destroy(*titleObject);
    }
    request();
    finished();
    // The buttons were locked at the top, and with no title to wait for they are released here.
    DisableBtn(true);
    return;
  }
  // Parented before Init, which resets position and scale relative to the parent.
  titleObject->GetTransform().SetParent(GetTransform(), false);
  title->Init(request, finished);
}

void UIMainDialog::OnClickSettingsBtn() {
  // Dragging is switched off before the dialog opens, so units behind it cannot be moved.
  EasyBattleSystem::detail::Publish(LobbyDisableDrayEvent(false));
  if (!Com::Qarn::Dialogs::DialogUtil::ShowDialog<UISettingDialog>(Com::Qarn::Dialogs::DialogShowOption::kStack)) {
    // No settings dialog will give dragging back.
    EasyBattleSystem::detail::Publish(LobbyDisableDrayEvent(true));
  }
}

engine::Ref<engine::SceneObject> UIMainDialog::InstantiationCardObj(const engine::SceneObject& original,
                                                                    engine::Transform& parent) {
  engine::Ref<engine::SceneObject> made = engine::Instantiate(original, engine::MakeRef(parent), false);
  if (!made) return made;
  engine::Transform& t = made->GetTransform();
  t.SetLocalScale(engine::Vector3::One());
  // Only the depth is flattened to the parent's plane; x and y stay as instantiated.
  engine::Vector3 local = t.LocalPosition();
  local.z = 0.0f;
  t.SetLocalPosition(local);
  return made;
}

void UIMainDialog::Describe(engine::TypeBuilder<UIMainDialog>& t) {
  t.Base<Com::Qarn::Dialogs::Dialog<>>();
  t.Field("battleStartBtn", &UIMainDialog::battleStartBtn);
  t.Field("lineupEditBtn", &UIMainDialog::lineupEditBtn);
  t.Field("drawCardsBtn", &UIMainDialog::drawCardsBtn);
  t.Field("settingsBtn", &UIMainDialog::settingsBtn);
  t.Field("goldCountText", &UIMainDialog::goldCountText);
  t.Field("goldOriginTran", &UIMainDialog::goldOriginTran);
  t.Field("TopRect", &UIMainDialog::TopRect);
  t.Field("bottomRect", &UIMainDialog::bottomRect);
  t.Field("LeftRect", &UIMainDialog::LeftRect);
  t.Field("RightRect", &UIMainDialog::RightRect);
  t.Field("lineUpRedPoint", &UIMainDialog::lineUpRedPoint);
  t.Field("notViewText", &UIMainDialog::notViewText);
  t.Field("backPnel", &UIMainDialog::backPnel);
  t.Field("stageTitle", &UIMainDialog::stageTitle);
  t.Field("unitNextLevelInfoObj", &UIMainDialog::unitNextLevelInfoObj);
  // The click handlers are described as methods here in addition to being bound in Listen.
  t.Method("OnClickBattleStartBtn", &UIMainDialog::OnClickBattleStartBtn);
  t.Method("OnClickLineupEditBtn", &UIMainDialog::OnClickLineupEditBtn);
  t.Method("OnClickDrawCards", &UIMainDialog::OnClickDrawCards);
  t.Method("OnClickSettingsBtn", &UIMainDialog::OnClickSettingsBtn);
}
