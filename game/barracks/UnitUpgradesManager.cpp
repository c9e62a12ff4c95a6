/*
 * Checks whether two units may merge, carries the merge out through BarracksManager and then
 * reports it. The two board merges differ in where the dragged unit comes from and share
 * MergeOnBoard, which raises the target's record, puts the target back on its cell and starts the
 * effect. CardUpgrades touches no board: it adds a new unit and removes both old ones. In each
 * path the values needed later are read before the barracks is changed, because views and cards
 * can go away during the change. The analytics event and the sound come last, after success is
 * certain.
 */
#include "game/barracks/UnitUpgradesManager.h"

#include <string>

#include "engine/log/Debug.h"
#include "engine/log/Format.h"
#include "engine/tasks/Awaitable.h"
#include "game/barracks/BarracksManager.h"
#include "game/barracks/UIUnitCard.h"
#include "game/battle/BattleBus.h"
#include "game/battle/NavAgent.h"
#include "game/battle/UnitAgent.h"
#include "game/battle/UnitData.h"
#include "game/battle/UnitView.h"
#include "game/config/ConstUtils.h"
#include "game/level/GameLevelModule.h"
#include "game/presentation/audio/MusicListener.h"
#include "game/shell/AssetUtils.h"
#include "game/shell/BIComponent.h"
#include "game/shell/GameClient.h"
#include "game/shell/LevelComponent.h"
#include "game/shell/events/RefreshArrowJumpEvent.h"

using EasyBattleSystem::UnitView;

namespace {

// The analytics event of a merge and its texts: {0} the level played, {1} the merged unit's key.
constexpr const char* kUpgradeEvent = "UpGradeUnit";
constexpr const char* kBoardOntoBoard = "type: Scene-Scene  level:{0} unitID:{1}";
constexpr const char* kCardOntoBoard = "type: card-Scene  level:{0} unitID:{1}";
constexpr const char* kCardOntoCard = "type: card-card  level:{0} unitID:{1}";

// Gives a non-owning pointer, or null when the view or its agent is absent. The callers finish
// reading through it before units are taken down.
const EasyBattleSystem::Data::UnitData* DataOf(const UnitView* view) {
  if (!view || !view->Agent()) return nullptr;
  return view->Agent()->Data().get();
}

// Asks whether the next level still exists: with a maximum of 5, level 4 passes and level 5 does
// not.
bool BelowHighestLevel(int lv) {
  return lv + 1 <= ConstUtils::CurrentUnitMaxLv;
}

// The -1 stands for "no level component or module", so a merge can still be reported then.
int CurrentLevelId() {
  const LevelComponent* level = GameClient::Level().Get();
  const GameLevelModule* module = level ? level->LevelModule() : nullptr;
  return module ? module->currentLevelId() : -1;
}

void SendUpgrade(const char* text, int unitKey) {
  if (BIComponent* bi = GameClient::BI().Get())
    bi->SendEvent(kUpgradeEvent, engine::Format(text, CurrentLevelId(), unitKey));
}

}  // namespace

bool UnitUpgradesManager::LineupUnitUpgrade(UnitView* drayUnit, UnitView* targetUnit) {
  const auto* dragged = DataOf(drayUnit);
  const auto* target = DataOf(targetUnit);
  // The Nav test belongs here because MergeOnBoard reads the target's cell through it without
  // testing again.
  if (!dragged || !target || !targetUnit->Nav()) return false;
  // The id comparison stops a unit dropped on itself; otherwise the same id would be raised and
  // then removed as the dragged one.
  if (dragged->BaseID() != target->BaseID() || dragged->UniqueID() == target->UniqueID() ||
      dragged->CampType() != target->CampType() || dragged->Lv() != target->Lv() || !BelowHighestLevel(target->Lv()))
    return false;
  // Computed before the merge, so the event carries the level the unit had until now: kind 3 at
  // level 2 is sent as 302, not 303.
  const int draggedKey = dragged->BaseID() * 100 + dragged->Lv();
  if (!MergeOnBoard(dragged->UniqueID(), *targetUnit, target->BaseID(), target->Lv())) return false;
  // Published after the barracks holds the merged state, so a listener that reads the army sees
  // the result.
  EasyBattleSystem::detail::Publish(RefreshArrowJumpEvent());
  SendUpgrade(kBoardOntoBoard, draggedKey);
  MusicListener::PlayChessUpGrag02();
  return true;
}

bool UnitUpgradesManager::CardWithModelUpgrades(UIUnitCard* drayCard, UnitView* targetUnit) {
  const auto* target = DataOf(targetUnit);
  if (!drayCard || !target || !targetUnit->Nav()) return false;
  if (drayCard->baseId != target->BaseID() || drayCard->uniqueId == target->UniqueID() ||
      drayCard->unitLv != target->Lv() || !BelowHighestLevel(target->Lv()))
    return false;
  const int cardKey = drayCard->baseId * 100 + drayCard->unitLv;
  if (!MergeOnBoard(drayCard->uniqueId, *targetUnit, target->BaseID(), target->Lv())) return false;
  SendUpgrade(kCardOntoBoard, cardKey);
  MusicListener::PlayChessUpGrag02();
  return true;
}

bool UnitUpgradesManager::MergeOnBoard(int draggedId, UnitView& targetUnit, int targetBaseId, int targetLv) {
  BarracksManager& barracks = BarracksManager::Instance();
  const int targetId = targetUnit.Agent()->Data()->UniqueID();
  // This is the step whose refusal ends the merge, and it comes before either unit is taken down,
  // so returning here leaves the board untouched.
  if (!barracks.UnitMergeUpgrade(targetId, targetBaseId, targetLv + 1)) return false;
  // Read before the line-downs: the views go back to their pools there.
  const engine::Vector2Int cell = targetUnit.Nav()->HexPos;
  const engine::Vector3 position = targetUnit.GetTransform().Position();
  // Both units leave the board, then the target is lined up again under its old id on the saved
  // cell. The dragged unit's record is removed only after its line-down.
  barracks.LineDownUnit(draggedId);
  barracks.LineDownUnit(targetId);
  barracks.LineUpUnit(targetId, cell);
  barracks.RemoveBarracksUnit(draggedId);
  LoadUpgradeEffect(position);
  StartDelayedFunction(UpgradeEffectSeconds);
  return true;
}

std::optional<CardInfo> UnitUpgradesManager::CardUpgrades(UIUnitCard* drayCard, UIUnitCard* targetCard) {
  if (!drayCard || !targetCard) return std::nullopt;
  if (drayCard->baseId != targetCard->baseId || drayCard->unitLv != targetCard->unitLv ||
      !BelowHighestLevel(targetCard->unitLv))
    return std::nullopt;
  // The cards may be taken down by the removals' listeners: everything is read first.
  const int draggedId = drayCard->uniqueId;
  const int targetId = targetCard->uniqueId;
  const int baseId = targetCard->baseId;
  const int newLv = targetCard->unitLv + 1;
  const int draggedKey = drayCard->baseId * 100 + drayCard->unitLv;
  BarracksManager& barracks = BarracksManager::Instance();
  // The merged unit gets an id of its own instead of inheriting the target's. Two cards of kind 3
  // at level 2 add a unit of kind 3 at level 3, while the event reports key 302.
  const int newId = barracks.AddBarracksUnit(baseId, newLv);
  CardInfo merged(newId, baseId, newLv, std::nullopt);
  barracks.RemoveBarracksUnit(draggedId);
  barracks.RemoveBarracksUnit(targetId);
  SendUpgrade(kCardOntoCard, draggedKey);
  MusicListener::PlayChessUpGrag01();
  return merged;
}

void UnitUpgradesManager::LoadUpgradeEffect(engine::Vector3 point) {
  upgradeEffectObj = AssetUtils::XLoadSceneObject(UpgradeEffectAddress);
  // A failed load is only logged: the merge has already taken place and stands without its effect.
  if (engine::SceneObject* effect = upgradeEffectObj.Get()) {
    effect->GetTransform().SetPosition(point);
  } else {
    engine::Debug::LogError(std::string("UnitUpgradesManager: no effect template '") + UpgradeEffectAddress + "'");
  }
}

void UnitUpgradesManager::StartDelayedFunction(float delaySeconds) {
  // The wait runs detached, so merging does not block. The token ties it to lifetime_, which
  // cancels it when this instance goes away.
  DestroyEffectLater(delaySeconds, lifetime_.Token()).Forget();
}

// Static, so no pointer to the instance is held across the wait.
engine::Task<> UnitUpgradesManager::DestroyEffectLater(float delaySeconds, engine::CancellationToken token) {
  co_await engine::Delay(delaySeconds, engine::TimeBase::Unscaled, engine::Timing::Update, token);
  // The token ends with the instance, so the instance read here is the one that asked.
  Instance().DestroyEffect();
}

void UnitUpgradesManager::DestroyEffect() {
  if (engine::SceneObject* effect = upgradeEffectObj.Get()) engine::Destroy(*effect);
}
