#pragma once
// The root of level play, created and ticked by LevelComponent. It finds the five level managers
// of the game scene and walks them, in registration order, through a level's life (lobby,
// battle, result, teardown); keeps the current level and its progression in the profile; runs the
// level timer of a battle; pays the coins of a battle; and owns the unit loader.

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/log/Debug.h"
#include "engine/log/Format.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "game/battle/UnitLoader.h"
#include "game/level/GameBattleController.h"
#include "game/level/GameEnemyController.h"
#include "game/level/GameMapController.h"
#include "game/level/GamePlayerController.h"
#include "game/level/ILevelBattle.h"
#include "game/mapgrid/PlayerMapEditController.h"

class GameLevelModule {
 public:
  // Scene paths of the five level managers, in registration order.
  static constexpr const char* BattleRootPath = "MapRoot/BattleRoot";
  static constexpr const char* IslandRootPath = "MapRoot/IslandRoot";
  static constexpr const char* EnemyControllerPath = "MapRoot/EnemyController";
  static constexpr const char* PlayerControllerPath = "MapRoot/PlayerController";
  static constexpr const char* MapEditControllerPath = "MapRootPlayerMapEditController";
  // Unit loads served per fixed step.
  static constexpr int UnitLoadsPerUpdate = 20;

  GameLevelModule();
  virtual ~GameLevelModule();
  GameLevelModule(const GameLevelModule&) = delete;
  GameLevelModule& operator=(const GameLevelModule&) = delete;

  // The module of GameClient::Level(); null when there is none.
  static GameLevelModule* Running();

  // Once per run: the highest level, the current level from the profile, the unit loader. A
  // second call does nothing.
  virtual void Initialization();
  // Sets the level up: the managers found on the first call, then each one's OnLevelInit,
  // LoadData and Prepare in turn; the unit loader on.
  void OnEnterLobby();
  // The ready callback of every Prepare: StateEventLevelReady when all five are ready.
  void CheckReadyBattle();
  // The managers' battle begin, the timer from the level's LimitTime, "EnterLevel".
  void BattleBegin();
  // The managers' battle end, the unit loader closed, "LevelEnd" with 2 for a quit, else 0 for a
  // win and 1 for a loss.
  void BattleEnd(bool isWin, bool isQuit);
  // Pays the battle's coins in gold; a win moves to the next level and adds its award cells to
  // the player's island.
  void GameResult(bool isWin);
  // The coins dropped in the battle, plus the level's award on a win.
  int GetCount(int level, bool isWin);
  // The level is left after a battle (the managers tear it down).
  void LevelEnd();
  // The lineup editor opens (nothing is torn down).
  void EditLineup();
  // The fixed-step tick: the unit loader always; in battle the timer, then the managers. The
  // first step that finds no time left publishes StateEventBattleOver(false), once per battle,
  // and updates no manager.
  virtual void Update();
  // After every frame's updates: the managers' late tick.
  virtual void LateUpdate();

  // Moves to `levelID` unless it is current or every level is finished; a level beyond the last
  // records the last one as finished instead.
  void SetLevelID(int levelID);
  // The profile's level only.
  void ChangeUserLevel(int chosenLevelID);
  // Debug: the profile's level and the current level, unchecked.
  void GmSetLevelID(int levelID);

  // The manager of type T on the scene object at `path`, recorded under T (replacing an earlier
  // entry); unset, with a message, when there is none.
  template <class T>
  engine::Ref<T> RegisterManager(std::string_view path) {
    engine::Ref<T> manager;
    if (engine::Ref<engine::SceneObject> holder = engine::SceneObject::Find(path)) manager = holder->GetComponent<T>();
    if (!manager)
      engine::Debug::Log(engine::Format(" 找不到 关卡战场管理器 {0}, {1}", ManagerName<T>(), std::string(path)));
    const std::type_index type(typeid(T));
    const engine::Ref<engine::Component> entry(manager);
    for (auto& registered : battleMgrDic) {
      if (registered.first == type) {
        registered.second = entry;
        return manager;
      }
    }
    battleMgrDic.emplace_back(type, entry);
    return manager;
  }

  // The player has finished the last level once; from then on it repeats.
  bool IsMaxLevel() const;
  // The ID of the last ConfLevels row.
  int MaxLevelID() const { return maxLevelID_; }
  // Seconds left in the current battle.
  float LevelLeftSeconds() const { return levelLeftSeconds_; }
  void SetLevelLeftSeconds(float value) { levelLeftSeconds_ = value; }
  // Null before Initialization.
  EasyBattleSystem::Proxy::UnitLoader* UnitLoader() const { return unitLoader_.get(); }

  // True from the battle's begin to its end.
  bool IsInBattle() const { return isInBattle; }
  bool IsInit() const { return isInit; }
  // The level being played; -1 until Initialization.
  int currentLevelId() const;

  // The island map controller, the second level manager.
  engine::Ref<GameMapController> MapMgr() const { return mapMgr_; }
  void SetMapMgr(engine::Ref<GameMapController> value) { mapMgr_ = std::move(value); }

  // The battle controller, the first level manager.
  engine::Ref<GameBattleController> BattleMgr() const { return battleMgr_; }
  void SetBattleMgr(engine::Ref<GameBattleController> value) { battleMgr_ = std::move(value); }
  engine::Ref<GameEnemyController> EnemyCtrl() const { return enemyCtrl_; }
  void SetEnemyCtrl(engine::Ref<GameEnemyController> value) { enemyCtrl_ = std::move(value); }
  engine::Ref<GamePlayerController> PlayerCtrl() const { return playerCtrl_; }
  void SetPlayerCtrl(engine::Ref<GamePlayerController> value) { playerCtrl_ = std::move(value); }
  engine::Ref<PlayerMapEditController> playerMapController() const { return playerMapController_; }
  void SetplayerMapController(engine::Ref<PlayerMapEditController> value) { playerMapController_ = std::move(value); }

  // The registered managers by type, in registration order (an unset entry: not found).
  std::vector<std::pair<std::type_index, engine::Ref<engine::Component>>> battleMgrDic;

 protected:
  bool isInit = false;
  bool isInBattle = false;

 private:
  template <class T>
  static std::string ManagerName() {
    const engine::TypeInfo* info = engine::TypeRegistry::Instance().Find<T>();
    return info ? info->name : std::string(typeid(T).name());
  }
  // The live managers in registration order (entries not found or gone are left out).
  std::vector<ILevelBattle*> Managers() const;
  void SendAnalytics(std::string_view eventName, const std::string& args) const;

  engine::Ref<GameBattleController> battleMgr_;
  engine::Ref<GameMapController> mapMgr_;
  engine::Ref<GameEnemyController> enemyCtrl_;
  engine::Ref<GamePlayerController> playerCtrl_;
  engine::Ref<PlayerMapEditController> playerMapController_;
  std::unique_ptr<EasyBattleSystem::Proxy::UnitLoader> unitLoader_;
  int currentLevelId_ = -1;
  int maxLevelID_ = 0;
  float levelLeftSeconds_ = 0.f;
  // The time-out of the current battle has been published.
  bool timeOutPublished_ = false;
};
