/*
 * Runs the lineup editor's side panel, whose Camp tab holds cards for units waiting in the
 * barracks and whose Codex tab lists the unit kinds. Show leads to Init, which notes where the
 * panels rest before the first slide, hooks up buttons and bus events and hands the card strip to
 * DragManager; Close leads to UnInit, which unhooks them and stops timers and counters. btnType
 * selects the layout, data and widgets, so a tab switch sets it before anything else. A clicked
 * card travels from ClickCardCreatUnit through UnitLineup to the barracks, and leaves the panel
 * once the barracks accept it.
 */
#include "game/barracks/UILineupEditDialog.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <utility>

#include "engine/log/Debug.h"
#include "engine/log/Format.h"
#include "engine/scene/Instantiate.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/GridLayoutGroup.h"
#include "game/barracks/BarracksManager.h"
#include "game/barracks/DragManager.h"
#include "game/barracks/UIUnitAttributeView.h"
#include "game/barracks/UnitUpgradesManager.h"
#include "game/battle/BattleBus.h"
#include "game/config/ConfUnitGrowth.h"
#include "game/level/GameLevelModule.h"
#include "game/level/GameMapController.h"
#include "game/level/GamePlayerController.h"
#include "game/mapgrid/MapGridView.h"
#include "game/presentation/effects/TweenUtils.h"
#include "game/presentation/ui/UITips.h"
#include "game/presentation/ui/UITipsContext.h"
#include "game/shell/DialogUtil.h"
#include "game/shell/EventBusObj.h"
#include "game/shell/SceneEventBus.h"
#include "game/shell/events/AfterMergeUnitInfoEvent.h"
#include "game/shell/events/CardToUnitModelEvent.h"
#include "game/shell/events/ClearProvisionalDataEvent.h"
#include "game/shell/events/DisableDrayEvent.h"
#include "game/shell/events/DrayCardLineupEvent.h"
#include "game/shell/events/DrayUnitDisableBtnEvent.h"
#include "game/shell/events/LongClickUnitCreateCardEvent.h"
#include "game/shell/events/MergeCardEvent.h"
#include "game/shell/events/PlayerTotalCombatAbility.h"
#include "game/shell/events/RefreshArrowJumpEvent.h"
#include "game/shell/events/UIEventLobbyBack.h"
#include "game/shell/events/UnitLineDownEvent.h"
#include "game/shell/events/UnitTransformEvent.h"
#include "game/shell/events/UpdateDrayCardPointEvent.h"
#include "game/shell/events/UpdateUnitModelPointEvent.h"

using CsvConfigeData::ConfUnitGrowth;
using EasyBattleSystem::detail::Publish;

namespace {

// Asks for the holder anew at each call instead of caching the bus, so a bus that comes or goes is
// noticed. Callers must handle null.
SceneEventBus* Bus() {
  engine::Ref<EventBusObj> holder = EventBusObj::Instance();
  return holder ? holder->MyEventBus.Get() : nullptr;
}

// A counter value as the text shows it: truncated toward zero, held inside the int range.
int Truncated(float value) {
  // NaN is the one value unequal to itself. It becomes 0, because converting it to int is
  // undefined.
  if (!(value == value)) return 0;
  // The limits are compared in double, where the largest int, 2147483647, is exact; as a float it
  // would round up to 2147483648 and let an out-of-range value reach the cast. In range the cast
  // drops the fraction: 1234.9 gives 1234 and -0.5 gives 0.
  const double v = static_cast<double>(value);
  if (v >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (v <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

// Does nothing for an unset or destroyed object, so optional template fields can be passed
// unchecked.
void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
  if (engine::SceneObject* o = object.Get()) o->SetActive(active);
}

}  // namespace

// ---- Opening and closing.

void UILineupEditDialog::Show() {
  Com::Qarn::Dialogs::Dialog<>::Show();
  Init();
}

// The base closes first; UnInit then releases what Init set up.
void UILineupEditDialog::Close() {
  Com::Qarn::Dialogs::Dialog<>::Close();
  UnInit();
}

// Takes the rest positions first: PanelAnimation and ClickUnitInfo compute their slide targets
// from them, and the opening slide at the end already moves the card panel. A missing panel or
// level is logged and the dialog opens all the same.
void UILineupEditDialog::Init() {
  if (const engine::ui::RectTransform* panel = showCardPanelTran.Get())
    panelStartPoint = panel->AnchoredPosition();
  else
    Missing("showCardPanelTran");
  if (const engine::ui::RectTransform* panel = unitAttributePanelTran.Get())
    attributePanelStartPoint = panel->AnchoredPosition();
  else
    Missing("unitAttributePanelTran");

  // The counter starts at the player's current combat ability, so the first event shows a change
  // against that value and not against zero.
  lastACValue = 0;
  const GameLevelModule* module = gameLevelModule();
  if (const GamePlayerController* player = module ? module->PlayerCtrl().Get() : nullptr)
    lastACValue = player->CombatAbility();
  else
    engine::Debug::LogError("UILineupEditDialog: no player level manager; the combat ability counter starts at 0");
  if (engine::ui::Text* total = friendCAText.Get()) total->text = engine::Format("{0}", lastACValue);

  // InitCard builds widgets when its tab has none, so the lists must be empty here for a fresh set
  // of cards. btnType is reset before SetLayoutParam, which reads it.
  unitCards.clear();
  unitCardInfos.clear();
  uiUnitInfoIViews.clear();
  unitInfos.clear();
  btnType = BtnType::CampBtn;
  SetLayoutParam();

  ButtonListeners(true);
  Subscriptions(true);
  // Without this strip DragManager finds the pointer off the strip everywhere.
  DragManager::drayScope = dragScope;

  // The cards of the Camp tab; drags allowed.
  Publish(DisableDrayEvent(true));
  // The order matters: InitCard builds from the infos UpdateCardData collects, and the arrows are
  // matched among the cards InitCard made.
  UpdateCardData();
  InitCard();
  OpenArrowJumpTween();

  // Slides the panel in. There is no action to run, since one is used when the panel slides back
  // out.
  PanelAnimation(nullptr);
}

// The counterpart of Init. Cards go first, then the listeners, then the running tweens and the
// pending fade, whose callbacks capture this dialog.
void UILineupEditDialog::UnInit() {
  UnInitUnitCard();
  ButtonListeners(false);
  Subscriptions(false);

  // Nothing this dialog started may call back into it once it is gone.
  if (changeValue) TweenUtils::KillTween(*changeValue);
  changeValue.reset();
  if (tweenerCore) TweenUtils::KillTween(*tweenerCore);
  tweenerCore.reset();
  CancelScheduledCall(FadeCallName);

  // A drag cut off by the closing: a dragged card's model leaves the world, a dragged unit's own
  // model is shown again.
  if (UnitComponent* model = unitComponent.Get()) {
    // The flag tells who owns the model: one made for a dragged card is destroyed, while a
    // lined-up unit's model belongs to the unit and is merely shown again.
    if (modelIsCardModel_)
      engine::Destroy(model->GetSceneObject());
    else
      model->GetSceneObject().SetActive(true);
  }
  unitComponent = {};
  modelIsCardModel_ = false;
}

// Adds or removes the three click listeners from one table, so both directions cover the same
// buttons. A button the template lacks is reported when adding and passed over quietly when
// removing.
void UILineupEditDialog::ButtonListeners(bool on) {
  struct Binding {
    engine::Ref<AnimatedButton>& button;
    void (UILineupEditDialog::*handler)();
    const char* field;
  };
  const Binding bindings[] = {{backBtn, &UILineupEditDialog::OnClickBackBtn, "backBtn"},
                              {campBtn, &UILineupEditDialog::OnClickCampBtn, "campBtn"},
                              {codexBtn, &UILineupEditDialog::OnClickCodexBtn, "codexBtn"}};
  for (const Binding& b : bindings) {
    AnimatedButton* button = b.button.Get();
    if (!button) {
      if (on) Missing(b.field);
      continue;
    }
    // Built afresh for both calls: Remove gets a delegate with the same object and method as the
    // one added, so none has to be stored.
    const engine::Delegate<void()> listener(this, b.handler);
    if (on)
      button->onClick().Add(listener);
    else
      button->onClick().Remove(listener);
  }
}

// The event type M is deduced from the handler's parameter, so naming the handler is enough to
// choose what is subscribed to. Without a bus nothing happens.
template <class M>
void UILineupEditDialog::Listen(void (UILineupEditDialog::*handler)(const M&)) {
  if (SceneEventBus* bus = Bus()) bus->Subscribe(this, handler);
}

// Must be given the same handler as Listen; a bus that is already gone at closing is accepted.
template <class M>
void UILineupEditDialog::StopListening(void (UILineupEditDialog::*handler)(const M&)) {
  if (SceneEventBus* bus = Bus()) bus->Unsubscribe(this, handler, false);
}

// Subscribes or unsubscribes the whole set of handlers. A new event handler belongs in this one
// list, which keeps opening and closing in step. A missing bus is an error when opening and is
// ignored when closing.
void UILineupEditDialog::Subscriptions(bool on) {
  if (on && !Bus()) {
    engine::Debug::LogError("UILineupEditDialog: no event bus; drags and the combat ability are not followed");
    return;
  }
  // A generic lambda, since each handler takes a different event type and so has a different
  // member pointer type.
  const auto each = [this, on](auto handler) {
    if (on)
      Listen(handler);
    else
      StopListening(handler);
  };
  each(&UILineupEditDialog::UnitLineDown);
  each(&UILineupEditDialog::UnitTransformCard);
  each(&UILineupEditDialog::UpdateFriendCA);
  each(&UILineupEditDialog::UpdateCopyCardPoint);
  each(&UILineupEditDialog::UpdateUnitModelPoint);
  each(&UILineupEditDialog::CardToUnitModel);
  each(&UILineupEditDialog::DrayCardLineup);
  each(&UILineupEditDialog::ClickUnitModelToCard);
  each(&UILineupEditDialog::DestroyCopyCardAndUnitModel);
  each(&UILineupEditDialog::MergeCard);
  each(&UILineupEditDialog::AfterMergeUnitInfo);
  each(&UILineupEditDialog::DisableBtn);
  each(&UILineupEditDialog::RefreshArrowJump);
}

// The level running now, asked for at each use. It can be null, so callers check it before
// reaching for the map or player.
GameLevelModule* UILineupEditDialog::gameLevelModule() const {
  return GameLevelModule::Running();
}

// ---- The panels and the tabs.

void UILineupEditDialog::OnClickBackBtn() {
  // The lobby is told at once, while the dialog itself closes when the slide has ended.
  Publish(UIEventLobbyBack());
  PanelAnimation([this] { Close(); });
}

// Toggles the panel between its rest position and offsetX to the left of it. With a rest x of 1200
// and an offsetX of 400 it opens to 800 and returns to 1200. The action runs after the slide back;
// an opening slide does not use it.
void UILineupEditDialog::PanelAnimation(std::function<void()> action) {
  engine::ui::RectTransform* panel = showCardPanelTran.Get();
  if (!panel) {
    Missing("showCardPanelTran");
    // With no panel to slide, a closing action runs immediately, so the back button still closes
    // the dialog. The open state flips as it would after a slide.
    if (panelIsOpen && action) action();
    panelIsOpen = !panelIsOpen;
    return;
  }
  if (panelIsOpen) {
    engine::tween::Tween slide = engine::tween::AnchorPosX(*panel, panelStartPoint.x, duration);
    // Tied to the dialog, because the completion action captures it.
    slide.LinkTo(*this);
    if (action) slide.OnComplete(std::move(action));
    panelIsOpen = false;
  } else {
    engine::tween::AnchorPosX(*panel, panelStartPoint.x - offsetX, duration).LinkTo(*this);
    panelIsOpen = true;
  }
}

void UILineupEditDialog::SetTabLook() {
  SetActive(campBtnClickShow, btnType == BtnType::CampBtn);
  SetActive(codexBtnClickShow, btnType == BtnType::CodexBtn);
}

// Ignores a click on the tab already shown. btnType changes first because the steps below read it.
// Existing cards are shown again by SetCarIsVisible, and InitCard then builds some just when there
// are none.
void UILineupEditDialog::OnClickCampBtn() {
  if (btnType == BtnType::CampBtn) return;
  btnType = BtnType::CampBtn;
  SetLayoutParam();
  SetTabLook();
  SetCarIsVisible();
  Publish(DisableDrayEvent(true));
  UpdateCardData();
  InitCard();
  OpenArrowJumpTween();
}

// Mirrors OnClickCampBtn with board drags switched off. The arrows are not refreshed, as they
// belong to the Camp cards.
void UILineupEditDialog::OnClickCodexBtn() {
  if (btnType == BtnType::CodexBtn) return;
  btnType = BtnType::CodexBtn;
  SetLayoutParam();
  SetTabLook();
  SetCarIsVisible();
  // No drags on the board while the codex shows.
  Publish(DisableDrayEvent(false));
  UpdateCardData();
  InitCard();
}

// Both tabs share one parent and so one grid, whose padding, cell size and spacing must be
// rewritten at each switch.
void UILineupEditDialog::SetLayoutParam() {
  const engine::Transform* parent = unitCardItemParent.Get();
  engine::Ref<engine::ui::GridLayoutGroup> grid =
      parent ? parent->GetComponent<engine::ui::GridLayoutGroup>() : engine::Ref<engine::ui::GridLayoutGroup>();
  if (!grid) {
    Missing("unitCardItemParent's grid layout");
    return;
  }
  const GridParams& params = btnType == BtnType::CampBtn ? CampGrid : CodexGrid;
  grid->padding.left = params.paddingLeft;
  grid->cellSize = params.cellSize;
  grid->spacing = params.spacing;
}

// The widgets of the tab left behind are hidden, not destroyed, so returning to it needs no
// rebuilding.
void UILineupEditDialog::SetCarIsVisible() {
  for (const engine::Ref<UIUnitCard>& card : unitCards)
    if (UIUnitCard* c = card.Get()) c->GetSceneObject().SetActive(btnType == BtnType::CampBtn);
  for (const engine::Ref<UIUnitCodexView>& entry : uiUnitInfoIViews)
    if (UIUnitCodexView* e = entry.Get()) e->GetSceneObject().SetActive(btnType == BtnType::CodexBtn);
}

// ---- Cards and codex entries.

std::string UILineupEditDialog::NameOf(int baseId, int lv) {
  // Growth rows are keyed by kind times 100 plus level: kind 1016 at level 1 is row 101601. The
  // product is formed in 64 bits so a large kind cannot overflow, and a key outside the int range
  // skips the lookup and ends in the error below with an empty name.
  const std::int64_t key = std::int64_t{baseId} * 100 + lv;
  if (key >= std::numeric_limits<int>::min() && key <= std::numeric_limits<int>::max())
    if (const std::shared_ptr<ConfUnitGrowth> growth = ConfUnitGrowth::Get(static_cast<int>(key))) return growth->Name;
  engine::Debug::LogError(engine::Format("UILineupEditDialog: ConfUnitGrowth has no row {0}; the card has no name", key));
  return {};
}

// Rebuilds the data list of the current tab and leaves the other list and the widgets untouched.
void UILineupEditDialog::UpdateCardData() {
  if (btnType == BtnType::CampBtn) {
    unitCardInfos.clear();
    for (const BarracksManager::UnitRecord& unit : BarracksManager::Instance().GetUnLineupUnits()) {
      // The castle is a unit record too, but never gets a card.
      if (!unit || unit->BaseID == CastleBaseID) continue;
      unitCardInfos.emplace_back(unit->UniqueID, unit->BaseID, unit->Lv, NameOf(unit->BaseID, unit->Lv));
    }
    return;
  }
  unitInfos.clear();
  for (const std::shared_ptr<ConfUnitGrowth>& row : ConfUnitGrowth::GetAll()) {
    // Keeps one row per kind, the level 1 row, whose ID ends in 01, and leaves out the castle's
    // key range, both ends included.
    if (!row || row->ID % 100 != 1 || (row->ID >= CastleKeyMin && row->ID <= CastleKeyMax)) continue;
    // For row 101201 the unique id is the kind, 1012, while the second value is the whole row ID,
    // where the Camp list passes the kind alone.
    unitInfos.emplace_back(row->ID / 100, row->ID, 1, row->Name);
  }
}

// Fills the current tab once: it returns when widgets already exist or there is no data. Later
// changes to the Camp cards go through InstantiateUnitCard and RemoveCard.
void UILineupEditDialog::InitCard() {
  if (btnType == BtnType::CampBtn) {
    if (!unitCards.empty() || unitCardInfos.empty()) return;
    // Loops over a copy, so a change to the member list while widgets are being set up cannot
    // invalidate the iteration.
    const std::vector<CardInfo> infos = unitCardInfos;
    for (const CardInfo& info : infos) InstantiateCard(info, [this](int id) { ClickCardCreatUnit(id); });
    return;
  }
  if (!uiUnitInfoIViews.empty() || unitInfos.empty()) return;
  const std::vector<CardInfo> infos = unitInfos;
  for (const CardInfo& info : infos) InstantiateCard(info, [this](int id) { ClickUnitInfo(id); });
}

// Makes a codex entry, or passes the work to InstantiateUnitCard on the Camp tab. A missing
// prototype or parent is logged and nothing is made.
void UILineupEditDialog::InstantiateCard(const CardInfo& card, std::function<void(int)> action) {
  if (btnType == BtnType::CampBtn) {
    InstantiateUnitCard(card, std::move(action));
    return;
  }
  const engine::SceneObject* prototype = unitInfoItemObj.Get();
  engine::Transform* parent = unitCardItemParent.Get();
  if (!prototype || !parent) {
    Missing(prototype ? "unitCardItemParent" : "unitInfoItemObj");
    return;
  }
  engine::Ref<engine::SceneObject> instance = engine::Instantiate(*prototype, engine::MakeRef(*parent), false);
  engine::Ref<UIUnitCodexView> entry = instance ? instance->GetComponent<UIUnitCodexView>() : nullptr;
  if (!entry) {
    // An instance without the expected component is destroyed, or it would stay in the grid as an
    // entry no list knows.
    if (instance) engine::Destroy(*instance);
    Missing("unitInfoItemObj's UIUnitCodexView");
    return;
  }
  engine::Transform& t = instance->GetTransform();
  t.SetLocalScale({1.f, 1.f, 1.f});
  const engine::Vector3 local = t.LocalPosition();
  t.SetLocalPosition({local.x, local.y, 0.f});
  instance->SetActive(true);
  entry->Init(card.BaseID, card.Lv, card.name.value_or(std::string()), std::move(action));
  uiUnitInfoIViews.push_back(entry);
}

// Makes a card, adds it to unitCards and returns it, or null on failure. It does not touch
// unitCardInfos, so a caller adding a new unit has to keep that list in step.
UIUnitCard* UILineupEditDialog::InstantiateUnitCard(const CardInfo& card, std::function<void(int)> action) {
  const engine::SceneObject* prototype = unitCardItemObj.Get();
  engine::Transform* parent = unitCardItemParent.Get();
  if (!prototype || !parent) {
    Missing(prototype ? "unitCardItemParent" : "unitCardItemObj");
    return nullptr;
  }
  engine::Ref<engine::SceneObject> instance = engine::Instantiate(*prototype, engine::MakeRef(*parent), false);
  engine::Ref<UIUnitCard> widget = instance ? instance->GetComponent<UIUnitCard>() : nullptr;
  if (!widget) {
    if (instance) engine::Destroy(*instance);
    Missing("unitCardItemObj's UIUnitCard");
    return nullptr;
  }
  engine::Transform& t = instance->GetTransform();
  t.SetLocalScale({1.f, 1.f, 1.f});
  const engine::Vector3 local = t.LocalPosition();
  t.SetLocalPosition({local.x, local.y, 0.f});
  // A card made while the codex shows stays hidden until SetCarIsVisible runs on the next tab
  // switch.
  instance->SetActive(btnType == BtnType::CampBtn);
  widget->Init(card.UniqueId, card.BaseID, card.Lv, std::move(action), NameOf(card.BaseID, card.Lv),
               [this](int id) { OnPointDownUnitCardBtn(id); });
  unitCards.push_back(widget);
  return widget.Get();
}

// Finds a card by its unit's unique id, skipping references to destroyed widgets; null when there
// is none.
UIUnitCard* UILineupEditDialog::CardOf(int uniqueId) const {
  for (const engine::Ref<UIUnitCard>& card : unitCards)
    if (UIUnitCard* c = card.Get(); c && c->uniqueId == uniqueId) return c;
  return nullptr;
}

// Lines a clicked card's unit up on a free cell. No level, no map and a full board all end in the
// same toast, and the card stays.
void UILineupEditDialog::ClickCardCreatUnit(int uniqueId) {
  const GameLevelModule* module = gameLevelModule();
  GameMapController* map = module ? module->MapMgr().Get() : nullptr;
  MapGridView* cell = map ? map->GetFreeGridView() : nullptr;
  if (!cell) {
    Com::Qarn::Dialogs::DialogUtil::ShowDialog<Tolvex::UITips>(std::make_shared<Tolvex::UITipsContext>(GridNotEnoughTerm),
                                                              Com::Qarn::Dialogs::DialogShowOption::kToast);
    return;
  }
  UnitLineup(uniqueId, *cell);
}

void UILineupEditDialog::UnitLineup(int uniqueId, const MapGridView& cell) {
  // The barracks decide. If they refuse, the card and its info remain as they were.
  if (!BarracksManager::Instance().LineUpUnit(uniqueId, cell.HexPos)) return;
  RemoveCard(uniqueId);
  UnitUpgradesManager::Instance().StartDelayedFunction(LineupEffectSeconds);
}

// Removes the widget and its info separately, each looked up by unique id, so the two lists need
// not share an order and either may lack the unit.
void UILineupEditDialog::RemoveCard(int uniqueId) {
  const auto card = std::find_if(unitCards.begin(), unitCards.end(),
                                 [uniqueId](const engine::Ref<UIUnitCard>& c) { return c && c->uniqueId == uniqueId; });
  if (card != unitCards.end()) {
    // The reference is copied before erase, which invalidates the iterator. The card is off the
    // list before its UnInit runs.
    const engine::Ref<UIUnitCard> removed = *card;
    unitCards.erase(card);
    removed->UnInit();
  }
  const auto info = std::find_if(unitCardInfos.begin(), unitCardInfos.end(),
                                 [uniqueId](const CardInfo& i) { return i.UniqueId == uniqueId; });
  if (info != unitCardInfos.end()) unitCardInfos.erase(info);
  // The removed card may have been another card's only match, so the arrows are worked out again.
  OpenArrowJumpTween();
}

void UILineupEditDialog::UnInitUnitCard() {
  // The list is emptied before any card is torn down, so code reached from UnInit sees no
  // half-removed cards.
  const std::vector<engine::Ref<UIUnitCard>> cards = std::exchange(unitCards, {});
  for (const engine::Ref<UIUnitCard>& card : cards)
    if (UIUnitCard* c = card.Get()) c->UnInit();
  unitCardInfos.clear();
}

// Slides the attribute panel in for the chosen codex entry and hides the tab buttons meanwhile.
// Nothing is hidden unless the view exists, since its callback is what brings the tabs back.
void UILineupEditDialog::ClickUnitInfo(int id) {
  engine::ui::RectTransform* panel = unitAttributePanelTran.Get();
  engine::Ref<UIUnitAttributeView> view =
      panel ? panel->GetComponent<UIUnitAttributeView>() : engine::Ref<UIUnitAttributeView>();
  if (!view) {
    Missing("unitAttributePanelTran's UIUnitAttributeView");
    return;
  }
  if (engine::ui::RectTransform* tabs = topBtnPanelTran.Get()) tabs->GetSceneObject().SetActive(false);
  const engine::Ref<engine::ui::RectTransform> attributePanel = unitAttributePanelTran;
  // The callback may run much later, so it looks both panels up again through references and skips
  // one that is gone.
  view->Init(id, [this, attributePanel] {
    if (engine::ui::RectTransform* p = attributePanel.Get())
      engine::tween::AnchorPosX(*p, attributePanelStartPoint.x, duration).LinkTo(*this);
    if (engine::ui::RectTransform* tabs = topBtnPanelTran.Get()) tabs->GetSceneObject().SetActive(true);
  });
  engine::tween::AnchorPosX(*panel, attributePanelStartPoint.x - offsetX, duration).LinkTo(*this);
}

// ---- The combat ability counter.

void UILineupEditDialog::UpdateFriendCA(const PlayerTotalCombatAbility& e) {
  const int total = e.totalCombatAbility;
  // Old minus new, so a rise is negative: from 500 to 620 gives -120 and the rise text shows 120.
  // An unchanged total takes the other branch with 0. The 64-bit type holds the difference of any
  // two ints, and its negation.
  const std::int64_t diff = std::int64_t{lastACValue} - total;
  if (engine::ui::Text* change = addACText.Get()) {
    if (diff < 0) {
      change->text = engine::Format(RiseText, -diff);
      change->color = RiseColor;
    } else {
      change->text = engine::Format(FallText, diff);
      change->color = FallColor;
    }
  }

  // A count still running is stopped before the next starts, or two tweens would write the same
  // text.
  if (changeValue) TweenUtils::KillTween(*changeValue);
  changeValue.reset();
  if (tweenerCore) {
    TweenUtils::KillTween(*tweenerCore);
    tweenerCore.reset();
    CancelScheduledCall(FadeCallName);
  }

  ScheduleCall(FadeCallName, FadeDelay, [this] { AddACTextFadeOut(); });

  const float end = static_cast<float>(total);
  changeValue = TweenUtils::ChangeValue(static_cast<float>(lastACValue), end, CountSeconds, 0,
                                        engine::tween::LoopType::Restart, [this, total, end](float value) {
                                          if (engine::ui::Text* text = friendCAText.Get())
                                            text->text = engine::Format("{0}", Truncated(value));
                                          // lastACValue moves on when the count reaches its end,
                                          // and takes the int total: a float cannot hold each int
                                          // above 16777216. Until then a new event measures from
                                          // the last finished value.
                                          if (value == end) {
                                            lastACValue = total;
                                            changeValue.reset();
                                          }
                                        });
  changeValue->LinkTo(*this);
}

// Fades the change text from opaque to clear. UpdateFriendCA schedules it by FadeCallName, and
// UnInit cancels it if it has not begun.
void UILineupEditDialog::AddACTextFadeOut() {
  if (!addACText) {
    Missing("addACText");
    return;
  }
  tweenerCore = TweenUtils::ChangeValue(1.f, 0.f, FadeSeconds, 0, engine::tween::LoopType::Restart, [this](float alpha) {
    if (engine::ui::Text* text = addACText.Get()) {
      // The colour is read back at each step and just its alpha replaced, so the rise or fall
      // colour is kept.
      engine::Color colour = text->color;
      colour.a = alpha;
      text->color = colour;
    }
    // Dropping the handle at the end marks the fade as over, so UpdateFriendCA does not try to
    // kill a finished tween.
    if (alpha == 0.f) tweenerCore.reset();
  });
  tweenerCore->LinkTo(*this);
}

// ---- Buttons and arrows.

void UILineupEditDialog::DisableBtn(const DrayUnitDisableBtnEvent& e) {
  // The flag goes straight into interactable: true makes the buttons usable and false blocks them.
  // The view is reset afterwards to match.
  for (const engine::Ref<AnimatedButton>* button : {&backBtn, &campBtn, &codexBtn}) {
    if (AnimatedButton* b = button->Get()) {
      b->interactable = e.isDisable;
      b->ResetBtnView();
    }
  }
  DisableCardBtn(e.isDisable);
}

// Follows the same sense as DisableBtn: true lets the cards be pressed.
void UILineupEditDialog::DisableCardBtn(bool isDisable) {
  for (const engine::Ref<UIUnitCard>& card : unitCards)
    if (UIUnitCard* c = card.Get())
      if (AnimatedButton* button = c->unitCardBtn.Get()) button->SetInteractable(isDisable);
}

// Starts the arrows on cards that have an equal partner, meaning the same kind and level under
// another unique id, among the cards or the lined-up units. All arrows are stopped first, so a
// card that lost its partner stops jumping.
void UILineupEditDialog::OpenArrowJumpTween() {
  CloseArrowJumpTween();
  const std::vector<BarracksManager::UnitRecord> lineup = BarracksManager::Instance().GetLineupUnits();
  const std::vector<engine::Ref<UIUnitCard>> cards = unitCards;
  for (const engine::Ref<UIUnitCard>& c : cards) {
    UIUnitCard* card = c.Get();
    if (!card || !card->effectIsClose()) continue;
    for (const engine::Ref<UIUnitCard>& d : cards) {
      UIUnitCard* other = d.Get();
      if (!other || other == card || other->uniqueId == card->uniqueId) continue;
      if (other->baseId != card->baseId || other->unitLv != card->unitLv) continue;
      // Both cards of a pair are started, and the outer loop can meet the pair again from the
      // other side, so ArrowJumpTween may be called repeatedly on one card.
      other->ArrowJumpTween();
      card->ArrowJumpTween();
    }
    // A match on the board moves the card's arrow alone; the unit there is not touched.
    for (const BarracksManager::UnitRecord& unit : lineup)
      if (unit && unit->BaseID == card->baseId && unit->Lv == card->unitLv) card->ArrowJumpTween();
  }
}

void UILineupEditDialog::CloseArrowJumpTween() {
  for (const engine::Ref<UIUnitCard>& card : unitCards)
    if (UIUnitCard* c = card.Get()) c->KillJumpTween();
}

void UILineupEditDialog::RefreshArrowJump(const RefreshArrowJumpEvent&) {
  OpenArrowJumpTween();
}

// Logs each missing field once per dialog object, because callers such as SetLayoutParam run again
// at every tab switch.
void UILineupEditDialog::Missing(const char* field) {
  const std::string name(field);
  if (std::find(missingLogged_.begin(), missingLogged_.end(), name) != missingLogged_.end()) return;
  missingLogged_.push_back(name);
  engine::Debug::LogError("UILineupEditDialog: the template sets no " + name);
}

// Registers the fields the template sets and the methods reachable by name. The strings are not
// tied to the C++ identifiers, so renaming a member compiles even when its string no longer
// matches what is looked up.
void UILineupEditDialog::Describe(engine::TypeBuilder<UILineupEditDialog>& t) {
  t.Base<Com::Qarn::Dialogs::Dialog<>>();
  t.Field("backBtn", &UILineupEditDialog::backBtn);
  t.Field("campBtn", &UILineupEditDialog::campBtn);
  t.Field("codexBtn", &UILineupEditDialog::codexBtn);
  t.Field("campBtnClickShow", &UILineupEditDialog::campBtnClickShow);
  t.Field("codexBtnClickShow", &UILineupEditDialog::codexBtnClickShow);
  t.Field("unitCardItemParent", &UILineupEditDialog::unitCardItemParent);
  t.Field("unitCardItemObj", &UILineupEditDialog::unitCardItemObj);
  t.Field("unitInfoItemObj", &UILineupEditDialog::unitInfoItemObj);
  t.Field("unitNextLevelInfoObj", &UILineupEditDialog::unitNextLevelInfoObj);
  t.Field("showCardPanelTran", &UILineupEditDialog::showCardPanelTran);
  t.Field("unitAttributePanelTran", &UILineupEditDialog::unitAttributePanelTran);
  t.Field("topBtnPanelTran", &UILineupEditDialog::topBtnPanelTran);
  t.Field("scrollRect", &UILineupEditDialog::scrollRect);
  t.Field("dragScope", &UILineupEditDialog::dragScope);
  t.Field("friendCAText", &UILineupEditDialog::friendCAText);
  t.Field("addACText", &UILineupEditDialog::addACText);
  t.Field("duration", &UILineupEditDialog::duration);
  t.Field("offsetX", &UILineupEditDialog::offsetX);
  t.Method("OnLongClickEvent", &UILineupEditDialog::OnLongClickEvent);
  t.Method("AddACTextFadeOut", &UILineupEditDialog::AddACTextFadeOut);
  t.Method("OnClickBackBtn", &UILineupEditDialog::OnClickBackBtn);
  t.Method("OnClickCampBtn", &UILineupEditDialog::OnClickCampBtn);
  t.Method("OnClickCodexBtn", &UILineupEditDialog::OnClickCodexBtn);
}
