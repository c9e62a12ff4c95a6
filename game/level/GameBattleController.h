#pragma once
// The battle controller (scene object "MapRoot/BattleRoot"), the first level manager: owns the
// level's battle world and walks it through the level's life, keeps one pooled HP and rage bar
// per unit from battle begin to battle end, turns a wiped-out camp or a quit into
// StateEventBattleOver and reports a camp's total HP after every HP change.

#include <map>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/tasks/RoutineHost.h"  // completes Behaviour for derived constructors
#include "game/battle/AngerAddType.h"
#include "game/battle/BattleWorld.h"
#include "game/battle/CreateParams.h"
#include "game/battle/UIUnitBloodView.h"
#include "game/level/EmCampType.h"
#include "game/level/ILevelBattle.h"

namespace EasyBattleSystem {
class UnitView;
}

class GameBattleController : public engine::Behaviour, public ILevelBattle {
 public:
  // The pool of the bars and the names of their sprites by camp number.
  static constexpr const char* BloodBarPath = "BattleUnitInfo";
  static constexpr const char* BloodBarBgSprite = "Hp_Bg_{0}";
  static constexpr const char* BloodBarFillSprite = "Hp_Bar_{0}";
  // Bar scale of a soldier and of every other kind.
  static constexpr float SoldierBarScale = 0.006f;
  static constexpr float OtherBarScale = 0.008f;

  // The world of the current level; null before the first OnLevelInit. It stays after the
  // level's end until the next OnLevelInit replaces it.
  EasyBattleSystem::BattleWorld* BattleWorld() const { return battleWorld_.get(); }

  // A unit's bar by its unique id.
  std::map<int, engine::Ref<UIUnitBloodView>> unitHpInfos;

  // ILevelBattle.
  bool IsReady() const override { return isReady_; }
  void SetIsReady(bool value) override { isReady_ = value; }
  // When not ready: a new battle world with its four events bound.
  void OnLevelInit() override;
  void LoadData() override {}
  void Prepare(std::function<void()> readyCall) override;
  // A bar for every unit, then the world's battle begin.
  void OnBattleBegin() override;
  // Every bar back to its pool, then the world's end.
  void OnBattleEnd(bool isWin) override;
  // After a battle: the world destroyed, not ready, its events unbound.
  void OnLevelEnd(bool enteredBattle) override;
  void OnUpdate() override;
  // Every live bar follows its unit.
  void OnLateUpdate() override;

  // The units become active.
  void StartBattle();
  // A lost battle.
  void QuitBattle();
  // Publishes StateEventBattleOver.
  void BattleOver(bool isWin);
  void OnCampAllUnitsDie(EmCampType winnerCamp);
  void OnUnitDie(EasyBattleSystem::UnitView& unit);
  // The unit's bar, then one follow.
  void OnUnitLoaded(EasyBattleSystem::UnitView& unit);
  // Makes the unit's bar unless it has one.
  void SteUnitHp(EasyBattleSystem::UnitView& unitView);  // [sic]
  // The unit's bar, then UIEventBattleTotalHpChanged with its camp's total HP.
  void OnUnitHpChange(EasyBattleSystem::UnitView& unit, int curHp, int maxHp);
  void UpdateHpValue(int agentId, float curtHp, float maxHp);
  void OnHeroRageChange(EasyBattleSystem::UnitView& unit, int curRage, int maxRage);
  void UpdateAngleValue(int agentId, AngerAddType type, float power, float maxpower);
  // 1.1, 1.2, 1.35, 1.35 for kind 3 at levels 2 to 5; 1 for everything else.
  float GetBodyHeight(const EasyBattleSystem::UnitView& unit) const;
  void SetHpIsVisible(int agentId, bool isVisible);
  // The player controller's combat ability for Friend, else the enemy controller's.
  int GetCampCombatAbility(EmCampType campType) const;
  void GenOneUnit(EasyBattleSystem::Data::CreateParams info);
  void DestroyOneUnit(int unitUniqueId);

  // The battle controller of the running level module; null when there is none.
  static GameBattleController* OfLevel();

 protected:
  // Installs the barracks' removal of a merged unit's bar.
  void Wake() override;
  void OnDestroyed() override;

 private:
  void InstallHpInfosRemover();
  void BindWorldEvents(EasyBattleSystem::BattleWorld& world);
  void UnbindWorldEvents(EasyBattleSystem::BattleWorld& world);

  bool isReady_ = false;
  std::unique_ptr<EasyBattleSystem::BattleWorld> battleWorld_;
};
