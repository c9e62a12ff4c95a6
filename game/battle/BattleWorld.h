#pragma once
// The registry and referee of one level's fight: every unit of both islands by unique id,
// spawning through the unit loader, the walk layers at battle begin, the fixed-step tick
// (projectiles, then removals deferred to the end of the tick), deaths with their coins and the
// wipe-out judgement, and the queries units and controllers ask.

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"
#include "engine/tasks/LifetimeScope.h"
#include "engine/tasks/Task.h"
#include "game/battle/BattleForward.h"
#include "game/battle/CreateParams.h"
#include "game/battle/SlotDictionary.h"
#include "game/level/EmCampType.h"

namespace EasyBattleSystem {

class BattleWorld {
 public:
  using UnitMap = SlotDictionary<int, engine::Ref<UnitView>>;
  using BulletMap = SlotDictionary<int, engine::Ref<UnitBulletItem>>;

  // Enemy ids start this far above the barracks' last issued id.
  static constexpr int EnemyIdOffset = 100;

  BattleWorld();
  ~BattleWorld();
  BattleWorld(const BattleWorld&) = delete;
  BattleWorld& operator=(const BattleWorld&) = delete;

  // Every registered unit by unique id (alive, or dead and not yet removed), in slot order.
  UnitMap UnitsDic;
  // The same ids, ascending.
  std::vector<int> sortedUnitsList;
  // Projectiles in flight by bullet id.
  BulletMap BulletsDic;
  // The last bullet id issued.
  int BulletCounter = 0;
  // The last unique id given to an enemy.
  int EnemyIdCounter = 0;
  std::vector<int> toRemoveUnitIds;
  std::vector<int> toRemoveBulletIds;
  // Destruction effects of dead buildings; none after the world's destruction.
  std::optional<std::vector<engine::Ref<ParticleComponent>>> effects;
  // From OnStart until the next CreateNewGame.
  bool beginBattle = false;

  engine::Event<UnitView&> onUnitLoaded;
  engine::Event<UnitView&> onUnitDie;
  // (unit, current HP, max HP).
  engine::Event<UnitView&, int, int> onUnitHpChange;
  // (unit, current rage, max rage).
  engine::Event<UnitView&, int, int> onHeroRageChange;
  // One camp has no living unit; the argument is the winner.
  engine::Event<EmCampType> onCampAllDie;
  // Coins dropped by enemies killed in this battle.
  int totalGoldCount = 0;
  // Unit keys whose projectiles end with a fly-over effect: 501, 502, 504.
  std::vector<int> tempExplorIds;

  // ---- Life cycle.
  void Initialize() { CreateNewGame(); }
  // OnDestroy() first when units are registered; then counters, lists, flag, effects, gold reset.
  void CreateNewGame();
  // Walk layers for the fight: shown tiles 1, hidden tiles 1000, unit cells 1000.
  void OnBattleBegin();
  // StartBattle on every unit, then beginBattle.
  void OnStart();
  // The fixed-step tick while beginBattle: projectiles, then FrameEnd().
  void OnUpdate();
  // EndBattle on every unit and projectile.
  void OnEnd(bool isPlayerWin);
  // Tears the fight down; safe on a world never started and twice.
  void OnDestroy();

  // ---- Units.
  // Queues the unit in the loader; once served: OnUnitLoaded, then info.LoadSuccessCall.
  void GenOneUnit(Data::CreateParams info);
  // Registers a loaded model. A kind without its table rows raises MissingConfRowError and the
  // model goes back to its pool unregistered.
  void OnUnitLoaded(UnitComponent& unitComponent, const Data::CreateParams& info);
  void AddUnitView(UnitView& view);
  // The unit dies at once (ManualDestroy); an unknown id does nothing.
  void DestroyUnitView(int unitUniqueId);
  void RemoveUnitById(int removeUnitId);
  void OnUnitDead(UnitView& unit);
  // 0 while the dead unit's camp has a living unit; else -1 (friends wiped out) or 1.
  int JudgeLevelOver(UnitView& unit);
  // In battle, for a unit not of the Friend camp: its DeathAwardCoinCount added and published.
  void JudgeCoinCreat(UnitView& unit);  // [sic]
  void OnUnitDeadBeforeStateChange(UnitView& unit);
  void OnUnitHpChange(UnitView& unit, int beforeHp);
  void OnUnitRageChange(UnitView& unit);
  void OnCampUnitsAllDead(EmCampType winner);
  void SetCampDead(ParticleComponent& effect);

  // ---- Queries.
  UnitView* GetUnitView(int agentId) const;
  std::shared_ptr<UnitAgent> GetAgent(int agentId) const;
  // The first registered unit (any camp, dead or alive) whose cell is `hexPos`.
  std::shared_ptr<UnitAgent> GetUnitAgentByHexPos(engine::Vector2Int hexPos) const;
  // Sum of Hp over the camp's units that are not Dead.
  int GetCampHp(EmCampType campType) const;
  // The nearest unit of another camp (straight 3D distance, first on a tie); 0 when none.
  int GetNearestUnit(int agentId) const;

  // Removes the units and projectiles queued for removal.
  void FrameEnd();

  // ---- Projectiles (BattleWorldBullets.cpp).
  // After delayTime seconds of real time, a projectile from the pool of "UnitBullet_{sender
  // key}", numbered, started and kept in BulletsDic; none without a template.
  engine::Task<engine::Ref<UnitBulletItem>> GenOneBullet(std::shared_ptr<UnitAgent> senderAgent,
                                                         std::shared_ptr<UnitAgent> targetAgent,
                                                         engine::Vector3 initPos, engine::Quaternion initRot,
                                                         float delayTime);
  // Every projectile's finish callback: queued for removal, fly-over effect.
  void OnBulletFlyOver(int bulletId, int senderAgentId);
  void CheckBulletExploreEffect(int bulletId, int senderAgentId);

  // Cancelled when the world is destroyed (its coroutines end with it).
  engine::CancellationToken LifetimeToken() const { return lifetime_.Token(); }

 private:
  // The next enemy id: EnemyIdCounter + 1, stepping over ids the barracks owns or the world holds.
  int NextEnemyId();

  engine::LifetimeScope lifetime_;
};

}  // namespace EasyBattleSystem
