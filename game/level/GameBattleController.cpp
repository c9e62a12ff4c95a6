/*
 * Runs the battle world through a level's life and keeps the HP and rage bars in step with its
 * units. OnLevelInit builds the world and binds its events, and OnBattleBegin gives the units
 * their bars. From then on the world's events reach the handlers here, which look a bar up in
 * unitHpInfos by agent id. OnBattleEnd recycles the bars before the world ends, and OnLevelEnd
 * after a battle destroys the world and clears isReady_. That flag decides whether the next
 * OnLevelInit keeps the present world or builds a new one.
 */
#include "game/level/GameBattleController.h"

#include "engine/log/Debug.h"
#include "engine/log/Format.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "fixedpoint/FixedPoint64.h"
#include "game/barracks/BarracksManager.h"
#include "game/battle/BattleBus.h"
#include "game/battle/EmType.h"
#include "game/battle/UnitAgent.h"
#include "game/battle/UnitData.h"
#include "game/battle/UnitView.h"
#include "game/level/GameEnemyController.h"
#include "game/level/GameLevelModule.h"
#include "game/level/GamePlayerController.h"
#include "game/shell/AssetUtils.h"
#include "game/shell/CameraComponent.h"
#include "game/shell/GameClient.h"
#include "game/shell/LevelComponent.h"
#include "game/shell/MonoReferencePoolManager.h"
#include "game/shell/events/StateEventBattleOver.h"
#include "game/shell/events/UIEventBattleTotalHpChanged.h"

using Drayfen::Math::FixedPoint::FixedPoint64;
using EasyBattleSystem::UnitView;

namespace {

// The kind whose bar stands higher as it grows.
constexpr int kTallKind = 3;

using Handler = engine::Delegate<void(UnitView&)>;
using HpHandler = engine::Delegate<void(UnitView&, int, int)>;
using CampHandler = engine::Delegate<void(EmCampType)>;

// A unit without an agent gets 0, so callers can look up a bar without a null check; SteUnitHp
// makes no bar for such a unit because it has no data either.
int UnitId(const UnitView& unit) {
  return unit.Agent() ? unit.Agent()->AgentID() : 0;
}

}  // namespace

GameBattleController* GameBattleController::OfLevel() {
  const LevelComponent* level = GameClient::Level().Get();
  const GameLevelModule* module = level ? level->LevelModule() : nullptr;
  return module ? module->BattleMgr().Get() : nullptr;
}

void GameBattleController::Wake() {
  InstallHpInfosRemover();
}

// The bound handlers hold this controller's address, so they are taken off before the world can
// raise another event into it.
void GameBattleController::OnDestroyed() {
  if (battleWorld_) UnbindWorldEvents(*battleWorld_);
}

void GameBattleController::InstallHpInfosRemover() {
  // The callback captures a Ref and resolves it on each call, so it does nothing once the
  // reference yields null.
  BarracksManager::Instance().SetUnitHpInfosRemover([self = engine::Ref<GameBattleController>(this)](int id) {
    if (GameBattleController* controller = self.Get()) controller->unitHpInfos.erase(id);
  });
}

// ---- Level hooks.

void GameBattleController::OnLevelInit() {
  // OnLevelEnd(false) leaves the flag set, so going back to edit the lineup keeps the world and
  // the units already in it.
  if (isReady_) return;
  // The assignment below destroys the previous world, so its handlers come off first. The new
  // world is bound only after Initialize, so events raised during that call do not arrive here.
  if (battleWorld_) UnbindWorldEvents(*battleWorld_);
  battleWorld_ = std::make_unique<EasyBattleSystem::BattleWorld>();
  battleWorld_->Initialize();
  BindWorldEvents(*battleWorld_);
  InstallHpInfosRemover();
}

void GameBattleController::BindWorldEvents(EasyBattleSystem::BattleWorld& world) {
  world.onUnitDie.Add(Handler(this, &GameBattleController::OnUnitDie));
  world.onUnitHpChange.Add(HpHandler(this, &GameBattleController::OnUnitHpChange));
  world.onCampAllDie.Add(CampHandler(this, &GameBattleController::OnCampAllUnitsDie));
  world.onHeroRageChange.Add(HpHandler(this, &GameBattleController::OnHeroRageChange));
}

// Each Remove names the same object and method as its Add in BindWorldEvents; an event added there
// needs its counterpart here.
void GameBattleController::UnbindWorldEvents(EasyBattleSystem::BattleWorld& world) {
  world.onUnitDie.Remove(Handler(this, &GameBattleController::OnUnitDie));
  world.onUnitHpChange.Remove(HpHandler(this, &GameBattleController::OnUnitHpChange));
  world.onCampAllDie.Remove(CampHandler(this, &GameBattleController::OnCampAllUnitsDie));
  world.onHeroRageChange.Remove(HpHandler(this, &GameBattleController::OnHeroRageChange));
}

void GameBattleController::Prepare(std::function<void()> readyCall) {
  // The flag must be set before the call: the level module passes CheckReadyBattle, which tests
  // this flag too and would otherwise find this manager not ready.
  isReady_ = true;
  if (readyCall) readyCall();
}

void GameBattleController::OnBattleBegin() {
  if (!battleWorld_) {
    engine::Debug::LogError("GameBattleController: the battle begins before the level made its battle world");
    return;
  }
  // Bars are made before the world's own battle begin, so HP changes raised from there already
  // find them.
  for (const auto& entry : battleWorld_->UnitsDic.Snapshot())
    if (UnitView* view = entry.second.Get()) OnUnitLoaded(*view);
  battleWorld_->OnBattleBegin();
}

void GameBattleController::OnBattleEnd(bool isWin) {
  // Bars are parented to their units' transforms, so they return to the pool before the world
  // ends. Clearing the map lets the next battle make new ones.
  for (const auto& [id, view] : unitHpInfos)
    if (UIUnitBloodView* bar = view.Get()) bar->Recycle();
  unitHpInfos.clear();
  if (battleWorld_) battleWorld_->OnEnd(isWin);
}

void GameBattleController::OnLevelEnd(bool enteredBattle) {
  if (!enteredBattle) return;
  // The handlers stay bound while the units die with the world.
  if (battleWorld_) battleWorld_->OnDestroy();
  isReady_ = false;
  if (battleWorld_) UnbindWorldEvents(*battleWorld_);
}

void GameBattleController::OnUpdate() {
  if (battleWorld_) battleWorld_->OnUpdate();
}

void GameBattleController::OnLateUpdate() {
  for (const auto& [id, view] : unitHpInfos)
    if (UIUnitBloodView* bar = view.Get()) bar->Follow();
}

// ---- Battle.

void GameBattleController::StartBattle() {
  if (battleWorld_) battleWorld_->OnStart();
}

void GameBattleController::QuitBattle() {
  BattleOver(false);
}

// Only announces the result; the bars and the world stay as they are until the level hooks
// OnBattleEnd and OnLevelEnd run.
void GameBattleController::BattleOver(bool isWin) {
  EasyBattleSystem::detail::Publish(StateEventBattleOver(isWin));
}

void GameBattleController::OnCampAllUnitsDie(EmCampType winnerCamp) {
  // The argument is taken as the winning camp, not the one wiped out: Friend is a win, and every
  // other value counts as a loss.
  BattleOver(winnerCamp == EmCampType::Friend);
}

void GameBattleController::OnUnitDie(UnitView& /*unit*/) {}

void GameBattleController::OnUnitLoaded(UnitView& unit) {
  SteUnitHp(unit);
  const auto it = unitHpInfos.find(UnitId(unit));
  if (it != unitHpInfos.end())
    if (UIUnitBloodView* bar = it->second.Get()) bar->Follow();
}

void GameBattleController::SteUnitHp(UnitView& unitView) {
  const int id = UnitId(unitView);
  // Makes repeated calls harmless: a unit already in the map keeps its bar and takes no second one
  // from the pool.
  if (unitHpInfos.count(id)) return;
  const auto& agent = unitView.Agent();
  const auto& data = agent ? agent->Data() : nullptr;
  if (!data) {
    engine::Debug::LogError(engine::Format("GameBattleController: unit {0} has no data and gets no bar", id));
    return;
  }
  engine::Ref<UIUnitBloodView> found = MonoReferencePoolManager::Instance().Acquire<UIUnitBloodView>(BloodBarPath);
  UIUnitBloodView* bar = found.Get();
  if (!bar) return;  // the pool has logged the missing template
  bar->GetTransform().SetParent(engine::MakeRef(unitView.GetTransform()), false);
  const CameraComponent* cameras = GameClient::Camera().Get();
  bar->SetCamera(cameras ? cameras->MainCamera() : engine::Ref<engine::Camera>());

  // The camp's number completes the sprite names: Friend is 1, which gives Hp_Bg_1 and Hp_Bar_1.
  const int camp = static_cast<int>(data->CampType());
  const engine::Ref<engine::Sprite> background =
      AssetUtils::XLoad<engine::Sprite>(engine::Format(BloodBarBgSprite, camp));
  const engine::Ref<engine::Sprite> fill = AssetUtils::XLoad<engine::Sprite>(engine::Format(BloodBarFillSprite, camp));
  const bool soldier = agent->BasicModel() && agent->BasicModel()->Type == static_cast<int>(EmType::Soldier);
  bar->Init(FixedPoint64(data->Hp()), FixedPoint64(data->MaxHp()), FixedPoint64(data->MaxRage()),
            GetBodyHeight(unitView), soldier ? SoldierBarScale : OtherBarScale);
  bar->SetProgressSprite(background, fill);
  // Stored last, so a unit that failed on missing data or a missing template has no entry and a
  // later call can try again.
  unitHpInfos[id] = found;
}

void GameBattleController::OnUnitHpChange(UnitView& unit, int curHp, int maxHp) {
  UpdateHpValue(UnitId(unit), static_cast<float>(curHp), static_cast<float>(maxHp));
  const auto& data = unit.Agent() ? unit.Agent()->Data() : nullptr;
  if (!data) return;
  const EmCampType camp = data->CampType();
  // The total is read from the world rather than summed from the bars, so units without a bar do
  // not matter here; without a world it is 0.
  const int total = battleWorld_ ? battleWorld_->GetCampHp(camp) : 0;
  EasyBattleSystem::detail::Publish(UIEventBattleTotalHpChanged(camp, total));
}

void GameBattleController::UpdateHpValue(int agentId, float curtHp, float maxHp) {
  // An unknown id is normal: the unit may never have got a bar, or the barracks may have removed
  // its entry after a merge.
  const auto it = unitHpInfos.find(agentId);
  if (it == unitHpInfos.end()) return;
  if (UIUnitBloodView* bar = it->second.Get()) bar->SetHp(FixedPoint64(curtHp), FixedPoint64(maxHp));
}

void GameBattleController::OnHeroRageChange(UnitView& unit, int curRage, int maxRage) {
  UpdateAngleValue(UnitId(unit), AngerAddType::All, static_cast<float>(curRage), static_cast<float>(maxRage));
}

void GameBattleController::UpdateAngleValue(int agentId, AngerAddType type, float power, float maxpower) {
  const auto it = unitHpInfos.find(agentId);
  if (it == unitHpInfos.end()) return;
  if (UIUnitBloodView* bar = it->second.Get()) bar->SetAnger(type, power, maxpower);
}

float GameBattleController::GetBodyHeight(const UnitView& unit) const {
  const auto& data = unit.Agent() ? unit.Agent()->Data() : nullptr;
  if (!data || data->BaseID() != kTallKind) return 1.f;
  // Levels outside 2 to 5 fall through to the default height. SteUnitHp reads the result when it
  // sets up the bar.
  switch (data->Lv()) {
    case 2:
      return 1.1f;
    case 3:
      return 1.2f;
    case 4:
    case 5:
      return 1.35f;
    default:
      return 1.f;
  }
}

void GameBattleController::SetHpIsVisible(int agentId, bool isVisible) {
  const auto it = unitHpInfos.find(agentId);
  if (it == unitHpInfos.end()) return;
  if (UIUnitBloodView* bar = it->second.Get()) bar->SetHpState(isVisible);
}

int GameBattleController::GetCampCombatAbility(EmCampType campType) const {
  const LevelComponent* level = GameClient::Level().Get();
  const GameLevelModule* module = level ? level->LevelModule() : nullptr;
  if (!module) return 0;
  if (campType == EmCampType::Friend) {
    const GamePlayerController* player = module->PlayerCtrl().Get();
    return player ? player->CombatAbility() : 0;
  }
  // Every camp other than Friend, None and All included, is answered with the enemy's value.
  const GameEnemyController* enemy = module->EnemyCtrl().Get();
  return enemy ? enemy->CombatAbility() : 0;
}

void GameBattleController::GenOneUnit(EasyBattleSystem::Data::CreateParams info) {
  if (battleWorld_) battleWorld_->GenOneUnit(std::move(info));
}

void GameBattleController::DestroyOneUnit(int unitUniqueId) {
  if (battleWorld_) battleWorld_->DestroyUnitView(unitUniqueId);
}
