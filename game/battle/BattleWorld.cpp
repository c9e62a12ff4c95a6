/*
 * Runs one fight from spawning to teardown. CreateNewGame resets the state, GenOneUnit sends units
 * through the loader to OnUnitLoaded, which registers them, OnBattleBegin marks the walk cells,
 * OnStart releases the units and the tick, and OnEnd and OnDestroy close the fight. UnitsDic and
 * sortedUnitsList hold the same ids and have to change together. While the fight runs, deaths and
 * finished projectiles are only queued, and FrameEnd removes them after the tick's walk, so a
 * callback does not erase an entry being visited.
 */
#include "game/battle/BattleWorld.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <limits>
#include <string>

#include "engine/log/Debug.h"
#include "game/barracks/BarracksManager.h"
#include "game/battle/BattleBus.h"
#include "game/battle/NavAgent.h"
#include "game/battle/ParticleComponent.h"
#include "game/battle/UnitAgent.h"
#include "game/battle/UnitBulletItem.h"
#include "game/battle/UnitComponent.h"
#include "game/battle/UnitData.h"
#include "game/battle/UnitLoader.h"
#include "game/battle/UnitView.h"
#include "game/config/BaseConfData.h"
#include "game/config/ConfUnitOutside.h"
#include "game/hex/HexGridManager.h"
#include "game/level/GameLevelModule.h"
#include "game/level/GameMapController.h"
#include "game/shell/GameClient.h"
#include "game/shell/LevelComponent.h"
#include "game/shell/MonoReferencePoolManager.h"
#include "game/shell/events/UpdateUIGoldCountEvent.h"

namespace EasyBattleSystem {

namespace {

constexpr int kWalkable = 1;
constexpr int kBlocked = 1000;

// The world whose ids the barracks steps over.
BattleWorld* heldIdOwner = nullptr;

const char* CampName(EmCampType camp) {
  switch (camp) {
    case EmCampType::None:
      return "None";
    case EmCampType::Friend:
      return "Friend";
    case EmCampType::Enemy:
      return "Enemy";
    case EmCampType::All:
      return "All";
  }
  return "None";
}

// Adds through unsigned arithmetic because signed overflow is undefined; the largest int plus 1
// becomes the smallest int.
int WrappingAdd(int a, int b) {
  return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

bool InBattle() {
  const LevelComponent* level = GameClient::Level().Get();
  const GameLevelModule* module = level ? level->LevelModule() : nullptr;
  return module && module->IsInBattle();
}

// The agent of a live registered view.
UnitAgent* AgentOf(const engine::Ref<UnitView>& view) {
  // The result is a raw pointer without ownership, null when the view is gone or has no agent, so
  // callers test it and use it only within their loop step.
  const UnitView* v = view.Get();
  return v ? v->Agent().get() : nullptr;
}

}  // namespace

BattleWorld::BattleWorld() : effects(std::vector<engine::Ref<ParticleComponent>>()), tempExplorIds{501, 502, 504} {
  heldIdOwner = this;
  // The lambda captures this, so the test must not outlive the world; the destructor takes it out
  // again.
  BarracksManager::Instance().SetHeldUnitIdTest([this](int id) { return UnitsDic.Contains(id); });
}

BattleWorld::~BattleWorld() {
  // A newer world may have installed its own test in the meantime. Only the current owner clears
  // it, so destroying an older world leaves the newer one's test in place.
  if (heldIdOwner != this) return;
  heldIdOwner = nullptr;
  BarracksManager::Instance().SetHeldUnitIdTest({});
}

// ---- Life cycle.

void BattleWorld::CreateNewGame() {
  // Has to run before the assignments below, because OnDestroy sets the enemy counter to 0 and
  // drops the effects list.
  if (!UnitsDic.Empty()) OnDestroy();
  BulletCounter = 0;
  // With a last barracks id of 40 the counter becomes 140, and the first enemy is tried at 141.
  EnemyIdCounter = WrappingAdd(BarracksManager::Instance().CurrentBarracksSoldierId(), EnemyIdOffset);
  toRemoveUnitIds.clear();
  toRemoveBulletIds.clear();
  beginBattle = false;
  if (effects)
    effects->clear();
  else
    effects.emplace();
  totalGoldCount = 0;
}

void BattleWorld::OnBattleBegin() {
  if (const GameMapController* map = GameMapController::OfLevel()) {
    for (const auto& [cell, view] : map->mapGridViews) {
      const MapGridView* tile = view.Get();
      if (!tile) continue;
      HexGridManager::SetGridIsReachable(cell, tile->GetSceneObject().ActiveSelf() ? kWalkable : kBlocked);
    }
  }
  // Units come after the tiles: a shown tile under a unit has just been set to 1 and must end up
  // at 1000.
  for (const auto& entry : UnitsDic) {
    const UnitView* view = entry.second.Get();
    if (view && view->Nav()) HexGridManager::SetGridIsReachable(view->Nav()->HexPos, kBlocked);
  }
}

void BattleWorld::OnStart() {
  for (const auto& entry : UnitsDic.Snapshot())
    if (UnitView* view = entry.second.Get()) view->StartBattle();
  // Set last, so OnUnitDead still treats a death during StartBattle as one outside the fight and
  // removes the unit at once.
  beginBattle = true;
}

void BattleWorld::OnUpdate() {
  if (!beginBattle) return;
  // Units are driven by their state machines; the tick moves the projectiles. The walk stays
  // valid when a hit adds a projectile (it takes a free slot or a new one).
  for (auto it = BulletsDic.begin(); it != BulletsDic.end(); ++it)
    if (UnitBulletItem* bullet = it->second.Get()) bullet->OnUpdate();
  // Runs after the walk over BulletsDic, so projectiles that finished in this tick leave the
  // dictionary only now.
  FrameEnd();
}

void BattleWorld::FrameEnd() {
  for (const int id : toRemoveUnitIds) RemoveUnitById(id);
  toRemoveUnitIds.clear();
  for (const int id : toRemoveBulletIds) BulletsDic.Remove(id);
  toRemoveBulletIds.clear();
}

void BattleWorld::OnEnd(bool isPlayerWin) {
  for (const auto& entry : UnitsDic.Snapshot())
    if (UnitView* view = entry.second.Get()) view->EndBattle(isPlayerWin);
  for (const auto& entry : BulletsDic.Snapshot())
    if (UnitBulletItem* bullet = entry.second.Get()) bullet->EndBattle();
}

void BattleWorld::OnDestroy() {
  // Views and projectiles are retired before the dictionaries are cleared, so code called from
  // here can still look ids up in the world.
  for (const auto& entry : UnitsDic.Snapshot())
    if (UnitView* view = entry.second.Get()) view->SetUnitDie();
  for (const auto& entry : BulletsDic.Snapshot())
    if (UnitBulletItem* bullet = entry.second.Get()) bullet->Recycle();
  UnitsDic.Clear();
  sortedUnitsList.clear();
  EnemyIdCounter = 0;
  BulletsDic.Clear();
  BulletCounter = 0;
  // The empty optional also marks a world already torn down: a second OnDestroy skips this block,
  // and CreateNewGame or SetCampDead creates the list again.
  if (effects) {
    for (const engine::Ref<ParticleComponent>& effect : *effects)
      if (ParticleComponent* e = effect.Get()) e->Recycle();
    effects.reset();
  }
  MonoReferencePoolManager::Instance().ReleaseAll();
}

// ---- Units.

void BattleWorld::GenOneUnit(Data::CreateParams info) {
  // Token and info are captured by value because the callback may run after this world is gone.
  // The token is tested before anything touches this.
  engine::CancellationToken alive = LifetimeToken();
  auto loaded = [this, alive, info](UnitComponent& model) {
    if (alive.IsCancellationRequested()) {
      // The world went away while the request waited.
      model.Recycle();
      return;
    }
    OnUnitLoaded(model, info);
    if (info.LoadSuccessCall) info.LoadSuccessCall(model);
  };
  Proxy::UnitLoader::LoadUnit(info, Proxy::UnitLoader::LoadedCall::FromCallable(std::move(loaded)));
}

int BattleWorld::NextEnemyId() {
  const BarracksManager& barracks = BarracksManager::Instance();
  int id = EnemyIdCounter;
  // With the counter at 140 and 141 owned by the barracks, 141 is skipped and 142 is returned.
  // Zero is stepped over too, since GetNearestUnit returns it for no unit; it can come up once the
  // counter has wrapped through the negative numbers.
  do {
    id = WrappingAdd(id, 1);
  } while (id == 0 || UnitsDic.Contains(id) || barracks.GetBarracksUnitData(id) || barracks.GetLineupUnitData(id));
  EnemyIdCounter = id;
  return id;
}

// The order keeps a failed unit out of the registry: the model is placed, the id chosen, agent and
// view bound, and only then does AddUnitView run. Handlers of onUnitLoaded therefore get a unit
// that is bound, named and has its cell.
void BattleWorld::OnUnitLoaded(UnitComponent& unitComponent, const Data::CreateParams& info) {
  engine::SceneObject& model = unitComponent.GetSceneObject();
  // A model that comes from the pool may still carry a UnitView from earlier use; taking that one
  // avoids a second view on the same object.
  engine::Ref<UnitView> found = model.GetComponent<UnitView>();
  UnitView& view = found ? *found : model.AddComponent<UnitView>();

  if (const GameMapController* map = GameMapController::OfLevel()) {
    const engine::Ref<engine::Transform>& parent =
        info.EmCampType == EmCampType::Friend ? map->playerUnitsParent : map->enemyUnitsParent;
    if (parent) model.GetTransform().SetParent(parent);
  }
  model.GetTransform().SetPositionAndRotation(info.Position, info.Rotation);

  // Friends bring their own id, while every other camp draws a new one that is not in UnitsDic. A
  // clash below can therefore only come from a friend whose id is already registered.
  const int id = info.EmCampType == EmCampType::Friend ? info.UniqueID() : NextEnemyId();
  if (UnitsDic.Contains(id)) {
    engine::Debug::LogError("BattleWorld: unit " + std::to_string(id) +
                            " is registered already; the new one is dropped");
    unitComponent.Recycle();
    return;
  }
  auto agent = std::make_shared<UnitAgent>();
  try {
    agent->BindView(std::make_shared<Data::UnitData>(id, info), view);
    view.OnInit(agent, this);
  } catch (...) {
    // Not registered: the model goes back to its pool.
    unitComponent.Recycle();
    throw;
  }
  // Nav() and BasicModel() are used without a null test, so BindView and OnInit must have set them
  // up by now.
  view.Nav()->HexPos = info.GridPos;
  model.SetName(agent->BasicModel()->Name + "_" + CampName(info.EmCampType) + "_" + std::to_string(id));
  AddUnitView(view);
  onUnitLoaded.Invoke(view);
}

void BattleWorld::AddUnitView(UnitView& view) {
  const int id = view.Agent() ? view.Agent()->AgentID() : 0;
  // Add reports a taken id by returning false; leaving here keeps the id from entering the sorted
  // list twice.
  if (!UnitsDic.Add(id, engine::Ref<UnitView>(&view))) {
    engine::Debug::LogError("BattleWorld: unit " + std::to_string(id) + " is registered already");
    return;
  }
  // Inserting at the upper bound keeps the list ascending: 7 goes into 3, 5, 9 just before 9.
  // RemoveUnitById needs this order for its binary search.
  sortedUnitsList.insert(std::upper_bound(sortedUnitsList.begin(), sortedUnitsList.end(), id), id);
}

void BattleWorld::DestroyUnitView(int unitUniqueId) {
  // The local shared_ptr keeps the agent alive until ManualDestroy returns, even if the unit is
  // removed from the world during the call.
  if (std::shared_ptr<UnitAgent> agent = GetAgent(unitUniqueId)) agent->ManualDestroy();
}

void BattleWorld::RemoveUnitById(int removeUnitId) {
  UnitsDic.Remove(removeUnitId);
  const auto it = std::lower_bound(sortedUnitsList.begin(), sortedUnitsList.end(), removeUnitId);
  // The search stops at the first id not below the wanted one, so without the equality test
  // removing an absent 6 from 3, 5, 9 would erase 9.
  if (it != sortedUnitsList.end() && *it == removeUnitId) sortedUnitsList.erase(it);
}

void BattleWorld::OnUnitDead(UnitView& unit) {
  const int id = unit.Agent() ? unit.Agent()->AgentID() : 0;
  // Outside a running fight no tick empties the queue, so the unit leaves at once, and neither the
  // death event nor the judgement follows.
  if (!beginBattle) {
    RemoveUnitById(id);
    return;
  }
  toRemoveUnitIds.push_back(id);
  onUnitDie.Invoke(unit);
  // The dead unit is still in UnitsDic at this point, so the judgement counts on its agent already
  // answering IsDead; otherwise it would pass for a living member of its camp.
  const int result = JudgeLevelOver(unit);
  if (result == 1) onCampAllDie.Invoke(EmCampType::Friend);
  if (result == -1) onCampAllDie.Invoke(EmCampType::Enemy);
}

int BattleWorld::JudgeLevelOver(UnitView& unit) {
  const EmCampType camp = unit.Agent() && unit.Agent()->Data() ? unit.Agent()->Data()->CampType() : EmCampType::None;
  for (const auto& entry : UnitsDic) {
    const UnitAgent* agent = AgentOf(entry.second);
    if (agent && agent->Data() && !agent->IsDead() && agent->Data()->CampType() == camp) return 0;
  }
  return camp == EmCampType::Friend ? -1 : 1;
}

void BattleWorld::JudgeCoinCreat(UnitView& unit) {
  const UnitAgent* agent = unit.Agent().get();
  if (!agent || !agent->Data() || !InBattle() || agent->Data()->CampType() == EmCampType::Friend) return;
  std::shared_ptr<CsvConfigeData::ConfUnitOutside> row;
  try {
    // Only ConfLoadError is caught: the kill then pays nothing and the death goes on, while other
    // exceptions pass to the caller.
    row = CsvConfigeData::ConfUnitOutside::Get(agent->BaseLongID());
  } catch (const ConfLoadError& error) {
    engine::Debug::LogError(std::string("BattleWorld: no coins for a killed enemy: ") + error.what());
    return;
  }
  if (!row) return;  // a key without its row pays and publishes nothing
  const int count = row->DeathAwardCoinCount;
  // Summed in 64 bits and then clamped, so the total stops at the int limits instead of
  // overflowing. The event carries the coins of this kill, not the total.
  const std::int64_t total = std::int64_t{totalGoldCount} + count;
  totalGoldCount = static_cast<int>(
      std::clamp<std::int64_t>(total, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
  detail::Publish(UpdateUIGoldCountEvent(unit.GetTransform().Position(), count));
}

void BattleWorld::OnUnitDeadBeforeStateChange(UnitView& unit) {
  JudgeCoinCreat(unit);
}

void BattleWorld::OnUnitHpChange(UnitView& unit, int /*beforeHp*/) {
  // The conditional yields a temporary pointer, and binding it to a const reference keeps it alive
  // to the end of the function.
  const auto& data = unit.Agent() ? unit.Agent()->Data() : nullptr;
  if (data) onUnitHpChange.Invoke(unit, data->Hp(), data->MaxHp());
}

void BattleWorld::OnUnitRageChange(UnitView& unit) {
  const auto& data = unit.Agent() ? unit.Agent()->Data() : nullptr;
  if (data) onHeroRageChange.Invoke(unit, data->Rage(), data->MaxRage());
}

void BattleWorld::OnCampUnitsAllDead(EmCampType winner) {
  onCampAllDie.Invoke(winner);
}

void BattleWorld::SetCampDead(ParticleComponent& effect) {
  if (!effects) effects.emplace();
  effects->push_back(engine::Ref<ParticleComponent>(&effect));
}

// ---- Queries.

UnitView* BattleWorld::GetUnitView(int agentId) const {
  const engine::Ref<UnitView>* view = UnitsDic.Find(agentId);
  // Null covers two cases: an id that is not registered, and a registered one whose view object no
  // longer exists.
  return view ? view->Get() : nullptr;
}

std::shared_ptr<UnitAgent> BattleWorld::GetAgent(int agentId) const {
  const UnitView* view = GetUnitView(agentId);
  return view ? view->Agent() : nullptr;
}

std::shared_ptr<UnitAgent> BattleWorld::GetUnitAgentByHexPos(engine::Vector2Int hexPos) const {
  for (const auto& entry : UnitsDic) {
    const UnitView* view = entry.second.Get();
    if (view && view->Nav() && view->Nav()->HexPos == hexPos) return view->Agent();
  }
  return nullptr;
}

int BattleWorld::GetCampHp(EmCampType campType) const {
  std::int64_t sum = 0;
  for (const auto& entry : UnitsDic) {
    const UnitAgent* agent = AgentOf(entry.second);
    if (agent && agent->Data() && agent->Data()->CampType() == campType && !agent->IsDead()) sum += agent->Data()->Hp();
  }
  // Two units with 1,500,000,000 HP each sum to 3,000,000,000, which is returned as 2,147,483,647.
  return static_cast<int>(
      std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int BattleWorld::GetNearestUnit(int agentId) const {
  const std::shared_ptr<UnitAgent> self = GetAgent(agentId);
  if (!self || !self->Data()) return 0;
  const engine::Vector3 from = self->Position();
  int nearest = 0;
  float best = std::numeric_limits<float>::infinity();
  for (const auto& entry : UnitsDic) {
    const UnitAgent* agent = AgentOf(entry.second);
    // This also drops the asking unit, whose camp equals its own. IsDead is not asked, so a dead
    // unit is measured until FrameEnd removes it.
    if (!agent || !agent->Data() || agent->Data()->CampType() == self->Data()->CampType()) continue;
    const float d = engine::Vector3::Distance(from, agent->Position());
    if (d < best) {
      best = d;
      nearest = entry.first;
    }
  }
  return nearest;
}

}  // namespace EasyBattleSystem
