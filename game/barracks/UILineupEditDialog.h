#pragma once
// The lineup editor: a card panel slides in from the side with two tabs, Camp (a card for every
// owned unit that is not lined up) and Codex (one entry per unit kind, with an attribute panel).
// A tap on a card lines its unit up on the island's first free cell; a counter shows the
// lineup's total combat ability and animates every change. The island stays editable behind the
// panel: the drag manager's messages turn into a floating card and a unit model that follow the
// pointer, cards dropped on cells or on other cards, units turned back into cards, and a preview
// of the unit a merge would make. Closing the dialog ends every tween and call it started.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/barracks/BtnType.h"
#include "game/barracks/CardInfo.h"
#include "game/barracks/UIUnitCard.h"
#include "game/barracks/UIUnitCodexView.h"
#include "game/barracks/UnitNextLevelInfo.h"
#include "game/battle/UnitComponent.h"
#include "game/presentation/ui/AnimatedButton.h"
#include "game/shell/Dialog.h"

class GameLevelModule;
class MapGridView;
class AfterMergeUnitInfoEvent;
class CardToUnitModelEvent;
class ClearProvisionalDataEvent;
class DrayCardLineupEvent;
class DrayUnitDisableBtnEvent;
class LongClickUnitCreateCardEvent;
class MergeCardEvent;
class PlayerTotalCombatAbility;
class RefreshArrowJumpEvent;
class UnitLineDownEvent;
class UnitTransformEvent;
class UpdateDrayCardPointEvent;
class UpdateUnitModelPointEvent;

namespace EasyBattleSystem {
class UnitView;
namespace Data {
class UnitData;
}  // namespace Data
}  // namespace EasyBattleSystem

class UILineupEditDialog : public Com::Qarn::Dialogs::Dialog<> {
 public:
  // The kind that never becomes a card, and the codex keys it leaves out.
  static constexpr int CastleBaseID = 1016;
  static constexpr int CastleKeyMin = 101600;
  static constexpr int CastleKeyMax = 101699;
  // Cards and units above this level merge no more.
  static constexpr int MergeMaxLv = 4;
  // The toast of a tap when no cell is free.
  static constexpr const char* GridNotEnoughTerm = "UITips/GridNotEnough";
  // The change of the total: its texts and colours (a rise, a fall or no change).
  static constexpr const char* RiseText = "+ {0}";
  static constexpr const char* FallText = "- {0}";
  static constexpr engine::Color RiseColor{0.3372549f, 0.8431373f, 0.3372549f, 1.f};
  static constexpr engine::Color FallColor{0.7490196f, 0.2392157f, 0.2392157f, 1.f};
  // The counter runs this long; the change text fades after FadeDelay over FadeSeconds.
  static constexpr float CountSeconds = 1.f;
  static constexpr float FadeDelay = 1.3f;
  static constexpr float FadeSeconds = 0.5f;
  static constexpr const char* FadeCallName = "AddACTextFadeOut";
  // The effect of a card lined up stays this long (real time); a unit made a card drops it at once.
  static constexpr float LineupEffectSeconds = 0.2f;
  // The grid of each tab: left padding, cell size, spacing.
  struct GridParams {
    int paddingLeft;
    engine::Vector2 cellSize;
    engine::Vector2 spacing;
  };
  static constexpr GridParams CampGrid{40, {170.f, 174.f}, {35.f, 30.f}};
  static constexpr GridParams CodexGrid{20, {200.f, 260.f}, {10.f, 30.f}};

  // ---- Fields (the template binds the references).
  engine::Ref<AnimatedButton> backBtn;
  engine::Ref<AnimatedButton> campBtn;
  engine::Ref<AnimatedButton> codexBtn;
  // The selected look of each tab.
  engine::Ref<engine::SceneObject> campBtnClickShow;
  engine::Ref<engine::SceneObject> codexBtnClickShow;
  // Parent of the cards and codex entries; carries the grid layout.
  engine::Ref<engine::Transform> unitCardItemParent;
  // Templates: one card, one codex entry, the merge preview.
  engine::Ref<engine::SceneObject> unitCardItemObj;
  engine::Ref<engine::SceneObject> unitInfoItemObj;
  engine::Ref<engine::SceneObject> unitNextLevelInfoObj;
  // The sliding card panel, the sliding attribute panel (with its UIUnitAttributeView), the tabs' row.
  engine::Ref<engine::ui::RectTransform> showCardPanelTran;
  engine::Ref<engine::ui::RectTransform> unitAttributePanelTran;
  engine::Ref<engine::ui::RectTransform> topBtnPanelTran;
  engine::Ref<engine::ui::ScrollRect> scrollRect;
  // The card strip's area, handed to the drag manager.
  engine::Ref<engine::ui::RectTransform> dragScope;
  // The lineup's total combat ability, and its last change.
  engine::Ref<engine::ui::Text> friendCAText;
  engine::Ref<engine::ui::Text> addACText;
  bool panelIsOpen = false;
  engine::Vector2 panelStartPoint;
  engine::Vector2 attributePanelStartPoint;
  // Slide time and distance of both panels.
  float duration = 0.1f;
  float offsetX = 1450.f;
  // The total last shown at rest.
  int lastACValue = 0;
  // The strip's cards, in strip order, and the Camp tab's data.
  std::vector<engine::Ref<UIUnitCard>> unitCards;
  std::vector<CardInfo> unitCardInfos;
  // The codex entries and the Codex tab's data.
  std::vector<engine::Ref<UIUnitCodexView>> uiUnitInfoIViews;
  std::vector<CardInfo> unitInfos;
  BtnType btnType = BtnType::CampBtn;
  // The counter's tween and the change text's fade; none when not running.
  std::optional<engine::tween::Tween> changeValue;
  std::optional<engine::tween::Tween> tweenerCore;
  // The card last pressed; 0 when none.
  int currentClickUnitId = 0;
  // The floating card of a drag; the merge preview; the model that follows the pointer (a new
  // one for a dragged card, the unit's own for a dragged unit).
  engine::Ref<UIUnitCard> copyCard;
  engine::Ref<UnitNextLevelInfo> unitNextLevelInfo;
  engine::Ref<UnitComponent> unitComponent;

  // The base show, then Init.
  void Show() override;
  // The base close, then UnInit.
  void Close() override;

  using Com::Qarn::Dialogs::Dialog<>::Init;
  // Opens on the Camp tab: panel positions kept, the total shown, listeners and subscriptions
  // added, the strip given to the drag manager, the cards made, the panel slid in.
  void Init();
  // Cards torn down, listeners and subscriptions dropped, the counter, fade and fade call ended,
  // a dragged card's model destroyed (a dragged unit's own model shown again).
  void UnInit();

  // ---- The dialog.
  // Publishes UIEventLobbyBack and slides the panel out; the dialog closes when it is out.
  void OnClickBackBtn();
  // Slides the card panel out (then `action`) when it is in, else in.
  void PanelAnimation(std::function<void()> action);
  void OnClickCampBtn();
  void OnClickCodexBtn();
  // The grid of the current tab.
  void SetLayoutParam();
  // Cards shown on Camp only, codex entries on Codex only.
  void SetCarIsVisible();
  // The data of the current tab, rebuilt.
  void UpdateCardData();
  // The widgets of the current tab, when it has none yet.
  void InitCard();
  // One widget of the current tab under the grid.
  void InstantiateCard(const CardInfo& card, std::function<void(int)> action);
  // A tap on a card: its unit lined up on the first free cell, or the toast.
  void ClickCardCreatUnit(int uniqueId);
  // Lines the unit up on the cell; its card goes.
  void UnitLineup(int uniqueId, const MapGridView& cell);
  void RemoveCard(int uniqueId);
  // A tap on a codex entry: the attribute panel of its unit key slides in.
  void ClickUnitInfo(int id);
  void UpdateFriendCA(const PlayerTotalCombatAbility& e);
  void AddACTextFadeOut();
  void DisableBtn(const DrayUnitDisableBtnEvent& e);
  void DisableCardBtn(bool isDisable);
  // Arrows on every card that could merge with another card or a lined-up unit.
  void OpenArrowJumpTween();
  void CloseArrowJumpTween();
  void RefreshArrowJump(const RefreshArrowJumpEvent& e);
  // Every card's UnInit; both card lists emptied.
  void UnInitUnitCard();
  // The running level module; null when there is none.
  GameLevelModule* gameLevelModule() const;

  // ---- Drags (answers to the drag manager's messages).
  void OnPointDownUnitCardBtn(int uniqueId);
  // A long press on a card: a card drag of the card last pressed.
  void OnLongClickEvent();
  void ClickUnitModelToCard(const LongClickUnitCreateCardEvent& e);
  void CardToUnitModel(const CardToUnitModelEvent& e);
  void UpdateUnitModelPoint(const UpdateUnitModelPointEvent& e);
  void UpdateCopyCardPoint(const UpdateDrayCardPointEvent& e);
  void AfterMergeUnitInfo(const AfterMergeUnitInfoEvent& e);
  void DrayCardLineup(const DrayCardLineupEvent& e);
  void MergeCard(const MergeCardEvent& e);
  void UnitTransformCard(const UnitTransformEvent& e);
  void UnitLineDown(const UnitLineDownEvent& e);
  void DestroyCopyCardAndUnitModel(const ClearProvisionalDataEvent& e);
  // A dragged card dropped on a friendly cell; a forest cell, or an occupant not on the board
  // yet, lines nothing up.
  void HandleUseGrid(MapGridView& cell);
  // A lined-up unit back into a card at the strip's end (not the castle).
  void UnitToCard(const EasyBattleSystem::Data::UnitData& unitData);
  // The first other strip card of the floating card's kind and level that it overlaps.
  UIUnitCard* GetIntersectCard();
  // Overlap with positive area; touching edges do not count.
  static bool CheckCollision(const engine::Rect& a, const engine::Rect& b);
  // From the bottom-left to the top-right world corner.
  static engine::Rect GetWorldRect(const engine::ui::RectTransform& rect);
  // Merges two cards into the earlier one's place.
  void CardMerge(UIUnitCard* originCard, UIUnitCard* targetCard);
  // The merge hint on every other card of that kind and level (nothing above level 4).
  void HighlightSameCard(int uniqueId, int baseId, int lv);
  // Every merge hint off.
  void KillAllTween();
  static bool IsSame(const UIUnitCard& card, const EasyBattleSystem::Data::UnitData& unitData);

  static void Describe(engine::TypeBuilder<UILineupEditDialog>& t);

 private:
  template <class M>
  void Listen(void (UILineupEditDialog::*handler)(const M&));
  template <class M>
  void StopListening(void (UILineupEditDialog::*handler)(const M&));
  void Subscriptions(bool on);
  void ButtonListeners(bool on);

  UIUnitCard* CardOf(int uniqueId) const;
  // A new card under the grid (shown on Camp only), appended to the strip.
  UIUnitCard* InstantiateUnitCard(const CardInfo& card, std::function<void(int)> action);
  // The floating card under the strip's area, without actions and with its button hidden.
  UIUnitCard* CreateCopyCard(int uniqueId, int baseId, int lv, std::string name);
  // The unit the drag manager is dragging; null in a card drag.
  static EasyBattleSystem::UnitView* DraggedUnit();
  // The ConfUnitGrowth name of a unit key; empty, logged, without its row.
  static std::string NameOf(int baseId, int lv);
  // Logs once per field that the template left it unset.
  void Missing(const char* field);
  void SetVerticalScroll(bool on);
  void SetTabLook();

  // The floating card stands for a dragged unit (not a card of the strip).
  bool copyCardFromUnit_ = false;
  // The held model was made for a dragged card (not a unit's own).
  bool modelIsCardModel_ = false;
  // The dragged card's model could not be made; not tried again in this drag.
  bool modelLoadFailed_ = false;
  std::vector<std::string> missingLogged_;
};
