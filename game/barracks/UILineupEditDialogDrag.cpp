// The lineup editor's answers to the drag manager: card drags out of the strip, units dragged
// or tapped back into cards, drops on cells and on cards, and the merge preview.
#include <algorithm>
#include <array>
#include <utility>

#include "engine/log/Debug.h"
#include "engine/log/Format.h"
#include "engine/scene/Instantiate.h"
#include "game/barracks/BarracksManager.h"
#include "game/barracks/DragManager.h"
#include "game/barracks/UILineupEditDialog.h"
#include "game/barracks/UnitUpgradesManager.h"
#include "game/battle/BattleBus.h"
#include "game/battle/BattleWorld.h"
#include "game/battle/UnitAgent.h"
#include "game/battle/UnitData.h"
#include "game/battle/UnitView.h"
#include "game/config/ConstUtils.h"
#include "game/level/GameLevelModule.h"
#include "game/level/GameMapController.h"
#include "game/mapgrid/MapGridView.h"
#include "game/shell/AssetUtils.h"
#include "game/shell/events/AfterMergeUnitInfoEvent.h"
#include "game/shell/events/CardToUnitModelEvent.h"
#include "game/shell/events/ClearProvisionalDataEvent.h"
#include "game/shell/events/DrayCardLineupEvent.h"
#include "game/shell/events/DrayUnitDisableBtnEvent.h"
#include "game/shell/events/LongClickUnitCreateCardEvent.h"
#include "game/shell/events/MergeCardEvent.h"
#include "game/shell/events/UnitLineDownEvent.h"
#include "game/shell/events/UnitTransformEvent.h"
#include "game/shell/events/UpdateDrayCardPointEvent.h"
#include "game/shell/events/UpdateUnitModelPointEvent.h"

using EasyBattleSystem::UnitView;
using EasyBattleSystem::Data::UnitData;
using EasyBattleSystem::detail::Publish;

namespace {

const UnitData* DataOf(const UnitView* view) {
  return view && view->Agent() ? view->Agent()->Data().get() : nullptr;
}

// Gives null when the component stands on a plain transform instead of a RectTransform. Code that
// places a card or preview through it then leaves the position as it is.
engine::ui::RectTransform* RectOf(engine::Component& component) {
  return dynamic_cast<engine::ui::RectTransform*>(&component.GetTransform());
}

}  // namespace

// ---- Starting a drag.

void UILineupEditDialog::OnPointDownUnitCardBtn(int uniqueId) {
  // The id outlives the press: the long press finds its strip card by it, and the drops line up,
  // merge or remove the card of this id. DestroyCopyCardAndUnitModel sets it back to 0 when a
  // floating card ends.
  currentClickUnitId = uniqueId;
}

UnitView* UILineupEditDialog::DraggedUnit() {
  return DragManager::CurrentDrayUnitView().Get();
}

// Stores the card in copyCard and returns the same object, or returns null and leaves copyCard as
// it was. The card is not put into unitCards, so searches of the strip never meet it.
UIUnitCard* UILineupEditDialog::CreateCopyCard(int uniqueId, int baseId, int lv, std::string name) {
  const engine::SceneObject* prototype = unitCardItemObj.Get();
  engine::ui::RectTransform* scope = dragScope.Get();
  if (!prototype || !scope) {
    Missing(prototype ? "dragScope" : "unitCardItemObj");
    return nullptr;
  }
  engine::Ref<engine::SceneObject> instance = engine::Instantiate(*prototype, engine::MakeRef(*scope), false);
  engine::Ref<UIUnitCard> card = instance ? instance->GetComponent<UIUnitCard>() : nullptr;
  if (!card) {
    // A copy without a UIUnitCard is of no use as a floating card; it is destroyed here so that no
    // stray object stays under dragScope.
    if (instance) engine::Destroy(*instance);
    Missing("unitCardItemObj's UIUnitCard");
    return nullptr;
  }
  instance->GetTransform().SetLocalScale({1.f, 1.f, 1.f});
  instance->SetActive(true);
  card->Init(uniqueId, baseId, lv, {}, std::move(name), {});
  // The floating card only shows; it takes no press.
  if (AnimatedButton* button = card->unitCardBtn.Get()) {
    // A button on an object of its own is hidden. When it sits on the card's root, hiding it would
    // hide the whole card, so it only stops taking presses.
    if (&button->GetSceneObject() != instance.Get())
      button->GetSceneObject().SetActive(false);
    else
      button->SetInteractable(false);
  }
  copyCard = card;
  return card.Get();
}

void UILineupEditDialog::OnLongClickEvent() {
  // One drag at a time: a floating card still held belongs to a drag that has not been cleared,
  // and replacing it would lose the reference to it.
  if (copyCard) return;
  Publish(DrayUnitDisableBtnEvent(false));
  UIUnitCard* card = CardOf(currentClickUnitId);
  if (!card) return;
  // The strip card keeps its place, greyed, while the copy moves. The end of the drag takes the
  // grey off if the card is still in the strip.
  card->IsGrayImg(true);
  UIUnitCard* floating = CreateCopyCard(card->uniqueId, card->baseId, card->unitLv, card->unitName);
  if (!floating) return;
  copyCardFromUnit_ = false;
  // It starts where the card stands in the strip.
  floating->GetTransform().SetPosition(card->GetTransform().Position());
  // Keeps the strip from scrolling under the moving card; DestroyCopyCardAndUnitModel turns
  // scrolling on again.
  SetVerticalScroll(false);
  HighlightSameCard(card->uniqueId, card->baseId, card->unitLv);
}

// The counterpart of OnLongClickEvent for a unit on the board. The unit has no strip card yet, so
// nothing is greyed; the copy carries the unit's own id, kind and level, and UnitTransformCard
// makes the real card on a drop in the strip.
void UILineupEditDialog::ClickUnitModelToCard(const LongClickUnitCreateCardEvent& e) {
  const UnitData* data = DataOf(e.unitView);
  if (!data || data->BaseID() == CastleBaseID || copyCard) return;
  UIUnitCard* floating = CreateCopyCard(data->UniqueID(), data->BaseID(), data->Lv(), NameOf(data->BaseID(), data->Lv()));
  if (!floating) return;
  copyCardFromUnit_ = true;
  // This model belongs to the unit on the board and is only borrowed for the drag, hence the false
  // flag below. Destroying it would leave the unit without its looks.
  unitComponent = e.unitView->ModelComponent();
  modelIsCardModel_ = false;
  floating->GetTransform().SetLocalPosition({e.point.x, e.point.y, 0.f});
  HighlightSameCard(data->UniqueID(), data->BaseID(), data->Lv());
}

void UILineupEditDialog::SetVerticalScroll(bool on) {
  if (engine::ui::ScrollRect* scroll = scrollRect.Get())
    scroll->vertical = on;
  else
    Missing("scrollRect");
}

// ---- Following the pointer.

void UILineupEditDialog::CardToUnitModel(const CardToUnitModelEvent& e) {
  UIUnitCard* floating = copyCard.Get();
  if (!floating) return;
  // With a model in hand only its visibility changes: isToUnitModel true hides it, false shows it.
  // The first message of a card drag finds no model and goes on to load one, whatever the flag
  // says.
  if (UnitComponent* model = unitComponent.Get()) {
    model->GetSceneObject().SetActive(!e.isToUnitModel);
    return;
  }
  // A dragged unit brings its own model; one that is gone is not replaced.
  if (copyCardFromUnit_ || modelLoadFailed_) return;
  engine::Ref<UnitComponent> model = AssetUtils::LoadUnit<UnitComponent>(floating->baseId, floating->unitLv);
  if (!model) {
    modelLoadFailed_ = true;
    engine::Debug::LogError(engine::Format("UILineupEditDialog: no unit model for kind {0} level {1}; the card drags without one",
                                           floating->baseId, floating->unitLv));
    return;
  }
  // The loaded model gets the friendly camp's materials, as the card's unit belongs to the
  // player's side.
  model->SetMaterials(EmCampType::Friend);
  unitComponent = model;
  modelIsCardModel_ = true;
}

void UILineupEditDialog::UpdateUnitModelPoint(const UpdateUnitModelPointEvent& e) {
  UnitComponent* model = unitComponent.Get();
  UIUnitCard* floating = copyCard.Get();
  // No transform means that the pointer's ray met no surface; model and card then stay at their
  // last place.
  const engine::Transform* surface = e.hit.transform.Get();
  if (!model || !floating || !surface) return;
  DragManager::MergeUnitHighLight(floating->uniqueId, floating->baseId, floating->unitLv);
  // Height comes from the surface object, not from the point hit, so the model does not bob over
  // uneven geometry. A hit at (2, 0.7, 3) on an object standing at height 0.5 gives (2, 0.5, 3)
  // plus DragOffsetY.
  const engine::Vector3 position =
      engine::Vector3{e.hit.point.x, surface->Position().y, e.hit.point.z} + ConstUtils::DragOffsetY;
  model->GetTransform().SetPosition(position);
  // The card follows the model's place, offset included, and not the raw pointer. The point is
  // worked out against dragScope because that is the card's parent.
  if (engine::ui::RectTransform* rect = RectOf(*floating))
    rect->SetAnchoredPosition(DragManager::WorldPointToScreenPoint(dragScope.Get(), position));
}

void UILineupEditDialog::UpdateCopyCardPoint(const UpdateDrayCardPointEvent& e) {
  UIUnitCard* floating = copyCard.Get();
  // A card hidden behind the merge preview is not moved; it takes pointer positions again once
  // AfterMergeUnitInfo shows it.
  if (!floating || !floating->GetSceneObject().ActiveSelf()) return;
  if (engine::ui::RectTransform* rect = RectOf(*floating)) rect->SetAnchoredPosition(e.point);
}

// Swaps the floating card and the merge preview. Over a unit it can merge with, the card hides and
// the preview shows; over another unit or over none, the card comes back and the preview hides. A
// unit reported while no card floats changes nothing.
void UILineupEditDialog::AfterMergeUnitInfo(const AfterMergeUnitInfoEvent& e) {
  UIUnitCard* floating = copyCard.Get();
  const UnitData* target = DataOf(e.unitView);
  if (e.unitView && floating) {
    bool equal = false;
    // A dragged unit is compared through its live data by the drag manager; a dragged card has
    // only its own kind and level to compare.
    if (copyCardFromUnit_) {
      const UnitData* dragged = DataOf(DraggedUnit());
      equal = dragged && DragManager::UnitIsSame(dragged, target);
    } else {
      // Level 4 is the last that merges: two cards of level 4 preview level 5, while two of level
      // 5 count as unequal and the card stays visible.
      equal = target && IsSame(*floating, *target) && floating->unitLv <= MergeMaxLv;
    }
    if (equal) {
      floating->GetSceneObject().SetActive(false);
      // Taken against the dialog's own rect and not dragScope, since the preview is a child of the
      // dialog.
      const engine::Vector2 point =
          DragManager::WorldPointToScreenPoint(RectOf(*this), e.unitView->GetTransform().Position());
      // The preview is made once and then kept: the first match creates it and calls Init, later
      // ones only Refresh it with the new kind and level.
      if (UnitNextLevelInfo* preview = unitNextLevelInfo.Get()) {
        preview->Refresh(target->BaseID(), target->Lv() + 1);
        if (engine::ui::RectTransform* rect = RectOf(*preview)) rect->SetAnchoredPosition(point);
        preview->GetSceneObject().SetActive(true);
        return;
      }
      const engine::SceneObject* prototype = unitNextLevelInfoObj.Get();
      engine::Ref<engine::SceneObject> instance =
          prototype ? engine::Instantiate(*prototype, engine::MakeRef(GetTransform()), false)
                    : engine::Ref<engine::SceneObject>();
      engine::Ref<UnitNextLevelInfo> preview = instance ? instance->GetComponent<UnitNextLevelInfo>() : nullptr;
      if (!preview) {
        if (instance) engine::Destroy(*instance);
        Missing("unitNextLevelInfoObj");
        return;
      }
      instance->GetTransform().SetLocalScale({1.f, 1.f, 1.f});
      if (engine::ui::RectTransform* rect = RectOf(*preview)) rect->SetAnchoredPosition(point);
      preview->Init(target->BaseID(), target->Lv() + 1);
      instance->SetActive(true);
      unitNextLevelInfo = preview;
      return;
    }
  }
  if (e.unitView && !floating) return;
  if (floating) floating->GetSceneObject().SetActive(true);
  if (UnitNextLevelInfo* preview = unitNextLevelInfo.Get()) preview->GetSceneObject().SetActive(false);
}

// ---- Drops.

void UILineupEditDialog::DrayCardLineup(const DrayCardLineupEvent& e) {
  // A release inside the strip is not a lineup; MergeCard and UnitTransformCard deal with what
  // happens there.
  if (e.inDrayScope || !e.mapGridView || !copyCard) return;
  HandleUseGrid(*e.mapGridView);
  OpenArrowJumpTween();
}

// Three outcomes on a usable cell. A free cell takes the card's unit; the castle's cell sends it
// to the first free cell instead; a cell with another unit merges the two or, failing that, turns
// the standing unit into a card and gives its place to the new one.
void UILineupEditDialog::HandleUseGrid(MapGridView& cell) {
  // Only a cell of the player's island that keeps no forest takes a unit.
  if (cell.CampType != EmCampType::Friend || DragManager::IsForest(cell)) return;
  BarracksManager& barracks = BarracksManager::Instance();
  BarracksManager::UnitRecord occupant;
  // Occupancy is read from the lineup records by hex position; an empty occupant after the loop
  // means that the cell is free.
  for (const BarracksManager::UnitRecord& unit : barracks.GetLineupUnits()) {
    if (unit && unit->GridPos == cell.HexPos) {
      occupant = unit;
      break;
    }
  }
  const MapGridView* target = &cell;
  if (occupant && occupant->BaseID == CastleBaseID) {
    const GameLevelModule* module = gameLevelModule();
    GameMapController* map = module ? module->MapMgr().Get() : nullptr;
    // Null when there is no map or no free cell. The check at the end then lines nothing up and
    // the card stays in the strip.
    target = map ? map->GetFreeGridView() : nullptr;
  } else if (occupant) {
    const EasyBattleSystem::BattleWorld* world = DragManager::battleWorld();
    UnitView* standing = world ? world->GetUnitView(occupant->UniqueID) : nullptr;
    const UnitData* data = DataOf(standing);
    // Its unit is not on the board yet: nothing to merge with or push aside.
    if (!data) return;
    // A merge puts the card's worth into the standing unit, so only the strip card has to go and
    // no lineup follows.
    if (UnitUpgradesManager::Instance().CardWithModelUpgrades(copyCard.Get(), standing)) {
      RemoveCard(currentClickUnitId);
      return;
    }
    // Must come before UnitLineup: it takes the standing unit off the cell that the new one is
    // about to use. The data pointer is not to be read after this.
    UnitToCard(*data);
  }
  if (target) UnitLineup(currentClickUnitId, *target);
}

void UILineupEditDialog::MergeCard(const MergeCardEvent&) {
  if (!copyCard) return;
  // The origin is the strip card that was pressed, not the floating copy, which has no place in
  // the strip. CardMerge does nothing if that card is gone.
  if (UIUnitCard* partner = GetIntersectCard()) CardMerge(CardOf(currentClickUnitId), partner);
}

void UILineupEditDialog::UnitTransformCard(const UnitTransformEvent& e) {
  if (!e.inDrayScope || !copyCard || !copyCardFromUnit_) return;
  const UnitData* data = DataOf(DraggedUnit());
  if (!data) return;
  // Copied because UnitToCard takes the unit and its data off the board, and the new card is
  // looked up by this id afterwards.
  const int id = data->UniqueID();
  // Found and held before UnitToCard appends to the strip, so the choice rests on the cards the
  // player saw at the drop.
  const engine::Ref<UIUnitCard> partner(GetIntersectCard());
  UnitToCard(*data);
  UIUnitCard* origin = CardOf(id);
  // The unit's new card stands last, so a merge keeps the partner's place. CardMerge refreshes the
  // arrows itself after a merge; without one to try, that is done here.
  if (partner && origin)
    CardMerge(origin, partner.Get());
  else
    OpenArrowJumpTween();
}

void UILineupEditDialog::UnitLineDown(const UnitLineDownEvent& e) {
  const UnitData* data = DataOf(e.unitView);
  if (!data) return;
  UnitToCard(*data);
  OpenArrowJumpTween();
}

void UILineupEditDialog::UnitToCard(const UnitData& unitData) {
  // Read first: the line-down takes the unit and its data off the board.
  const int id = unitData.UniqueID();
  const int baseId = unitData.BaseID();
  const int lv = unitData.Lv();
  if (baseId == CastleBaseID) return;
  const CardInfo info(id, baseId, lv, NameOf(baseId, lv));
  // The data entry is added only when the widget was made, so unitCardInfos does not list a card
  // that the strip lacks. The tap action is the one that lines the unit up again.
  if (InstantiateUnitCard(info, [this](int uniqueId) { ClickCardCreatUnit(uniqueId); })) unitCardInfos.push_back(info);
  BarracksManager::Instance().LineDownUnit(id);
  UnitUpgradesManager::Instance().StartDelayedFunction(0.f);
}

// ---- Cards onto cards.

bool UILineupEditDialog::CheckCollision(const engine::Rect& a, const engine::Rect& b) {
  // Strict comparisons leave out touching edges. With a spanning 0 to 10 on x, b starting at 10
  // fails the test 10 < 10, while b starting at 9 passes it.
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

engine::Rect UILineupEditDialog::GetWorldRect(const engine::ui::RectTransform& rect) {
  // Corner 0 is the bottom left and corner 2 the top right: corners (2, 1) and (5, 3) give x 2, y
  // 1, width 3, height 2. This describes the card only as long as it is not rotated.
  const std::array<engine::Vector3, 4> corners = rect.WorldCorners();
  return {corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
}

UIUnitCard* UILineupEditDialog::GetIntersectCard() {
  UIUnitCard* floating = copyCard.Get();
  const engine::ui::RectTransform* floatingRect = floating ? RectOf(*floating) : nullptr;
  if (!floatingRect) return nullptr;
  const engine::Rect dragged = GetWorldRect(*floatingRect);
  for (const engine::Ref<UIUnitCard>& c : unitCards) {
    UIUnitCard* card = c.Get();
    // The dragged card's own greyed original has the floating card's id and lies under it at the
    // start, so it must be passed over.
    if (!card || card->uniqueId == floating->uniqueId) continue;
    if (card->baseId != floating->baseId || card->unitLv != floating->unitLv) continue;
    const engine::ui::RectTransform* rect = RectOf(*card);
    if (rect && CheckCollision(GetWorldRect(*rect), dragged)) return card;
  }
  return nullptr;
}

// Either card may be the dragged one, as the order in the strip decides which widget survives.
// Both places are read before the upgrade and before the strip changes; a card not in the strip
// gets the list's size and so counts as the later one.
void UILineupEditDialog::CardMerge(UIUnitCard* originCard, UIUnitCard* targetCard) {
  if (!originCard || !targetCard) return;
  const auto indexOf = [this](const UIUnitCard* card) {
    const auto it = std::find_if(unitCards.begin(), unitCards.end(),
                                 [card](const engine::Ref<UIUnitCard>& c) { return c.Get() == card; });
    return it - unitCards.begin();
  };
  const auto originAt = indexOf(originCard);
  const auto targetAt = indexOf(targetCard);
  const std::optional<CardInfo> info = UnitUpgradesManager::Instance().CardUpgrades(originCard, targetCard);
  // No result means the two cannot merge; both cards stay as they were.
  if (!info) return;
  // With the origin at place 4 and the target at place 1, the target's widget takes the merged
  // data and the origin's is removed, so the result appears at place 1.
  UIUnitCard* kept = originAt <= targetAt ? originCard : targetCard;
  UIUnitCard* dropped = kept == originCard ? targetCard : originCard;
  const int droppedId = dropped->uniqueId;
  kept->RefreshData(info->UniqueId, info->BaseID, info->Lv, info->name.value_or(std::string()));
  // The kept card may be the pressed one, still grey from the start of the drag.
  kept->IsGrayImg(false);
  UpdateCardData();
  RemoveCard(droppedId);
  OpenArrowJumpTween();
}

void UILineupEditDialog::HighlightSameCard(int uniqueId, int baseId, int lv) {
  // Level 4 still gets hints, since it can become 5; level 5 gets none.
  if (lv > MergeMaxLv) return;
  for (const engine::Ref<UIUnitCard>& c : unitCards) {
    UIUnitCard* card = c.Get();
    if (!card || card->uniqueId == uniqueId || card->baseId != baseId || card->unitLv != lv) continue;
    if (engine::SceneObject* hint = card->upgradeEffect.Get()) hint->SetActive(true);
  }
}

void UILineupEditDialog::KillAllTween() {
  for (const engine::Ref<UIUnitCard>& c : unitCards)
    if (UIUnitCard* card = c.Get())
      if (engine::SceneObject* hint = card->upgradeEffect.Get(); hint && hint->ActiveSelf()) hint->SetActive(false);
}

// Compares kind and level but not ids, and leaves the level limit to the caller.
bool UILineupEditDialog::IsSame(const UIUnitCard& card, const UnitData& unitData) {
  return card.baseId == unitData.BaseID() && card.unitLv == unitData.Lv();
}

// ---- The end of a drag.

void UILineupEditDialog::DestroyCopyCardAndUnitModel(const ClearProvisionalDataEvent& e) {
  SetVerticalScroll(true);
  // A unit's own model is shown again, one made for a card is destroyed. When isClear is false the
  // object is left as it stands and only the reference is dropped.
  if (UnitComponent* model = unitComponent.Get(); model && e.isClear) {
    if (e.isLastUnit)
      model->GetSceneObject().SetActive(true);
    else
      engine::Destroy(model->GetSceneObject());
  }
  unitComponent = {};
  modelIsCardModel_ = false;
  modelLoadFailed_ = false;
  if (UIUnitCard* floating = copyCard.Get()) {
    // Finds nothing when the drop used the card up, and then there is no grey to take off.
    if (UIUnitCard* card = CardOf(currentClickUnitId)) card->IsGrayImg(false);
    floating->UnInit();
    // Emptying this lets the next drag begin, as both starting methods turn back while a floating
    // card is held.
    copyCard = {};
    copyCardFromUnit_ = false;
    currentClickUnitId = 0;
    KillAllTween();
  }
}
