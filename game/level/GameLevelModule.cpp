/*
 * Drives a level from choice to payout. Initialization picks the current level from the profile,
 * and OnEnterLobby finds the managers and sets them up, each reporting back through
 * CheckReadyBattle. BattleBegin starts the clock that Update runs down, and BattleEnd stops it;
 * GameResult pays coins and moves to the next level. currentLevelId_, maxLevelID_ and the
 * profile's MaxLevelRecord together decide which level is played: once the record equals the last
 * level, SetLevelID changes nothing more.
 */
#include "game/level/GameLevelModule.h"

#include <cstdint>
#include <exception>

#include "engine/core/CastCache.h"
#include "engine/time/Time.h"
#include "game/battle/BattleBus.h"
#include "game/config/BaseConfData.h"
#include "game/config/ConfLevels.h"
#include "game/config/ConstGoodsID.h"
#include "game/level/IntClamp.h"
#include "game/mapgrid/MapGridManager.h"
#include "game/shell/BIComponent.h"
#include "game/shell/EventBusObj.h"
#include "game/shell/FormatUtils.h"
#include "game/shell/GameClient.h"
#include "game/shell/LevelComponent.h"
#include "game/shell/events/GameLevelChangeEvent.h"
#include "game/shell/events/StateEventBattleOver.h"
#include "game/shell/events/StateEventLevelReady.h"
#include "game/storage/UserComponent.h"

using CsvConfigeData::ConfLevels;

namespace {

// The profile's user module; null (logged by the caller) without a profile.
LocalStorage::StorageUserInfo* Profile() {
  UserComponent* user = GameClient::User().Get();
  return user ? user->UserInfo : nullptr;
}

// Turns a load failure into null, so callers handle an unreadable table and a missing level with
// the same check.
std::shared_ptr<ConfLevels> LevelRow(int level) {
  try {
    return ConfLevels::Get(level);
  } catch (const ConfLoadError& error) {
    engine::Debug::LogError(std::string("GameLevelModule: ") + error.what());
    return nullptr;
  }
}

// The number after the first ":" of an award text; 0 without one or when it is not a number.
int AwardCount(std::string_view awardRes) {
  // Only the second piece counts: "7:250" gives 250, while "7" and "7:x" give 0.
  const auto pieces = FormatUtils::Split(awardRes, ':');
  if (pieces.size() < 2) return 0;
  return FormatUtils::TryParseInt(pieces[1]).value_or(0);
}

}  // namespace

GameLevelModule::GameLevelModule() = default;
GameLevelModule::~GameLevelModule() = default;

GameLevelModule* GameLevelModule::Running() {
  const LevelComponent* level = GameClient::Level().Get();
  return level ? level->LevelModule() : nullptr;
}

// ---- Start of the run.

void GameLevelModule::Initialization() {
  if (isInit) return;
  isInit = true;
  battleMgrDic.clear();

  std::vector<std::shared_ptr<ConfLevels>> levels;
  try {
    levels = ConfLevels::GetAll();
  } catch (const ConfLoadError& error) {
    engine::Debug::LogError(std::string("GameLevelModule: ") + error.what());
  }
  LocalStorage::StorageUserInfo* profile = Profile();
  if (levels.empty()) {
    // The stored level and record stay untouched until the tables can be read.
    engine::Debug::LogError("GameLevelModule: no level can be read from ConfLevels; no level is current");
  } else if (!profile) {
    maxLevelID_ = levels.back()->ID;
    engine::Debug::LogError("GameLevelModule: no player profile; no level is current");
  } else {
    // The last row is taken as the highest level, so the table has to be in ascending order of ID.
    maxLevelID_ = levels.back()->ID;
    // Has to come before SetLevelID, which returns without choosing a level once the record equals
    // the last one.
    if (profile->MaxLevelRecord() == maxLevelID_) currentLevelId_ = profile->MaxLevelRecord();
    // With a last level of 20 and a stored level of 21, this call only records 20 and leaves
    // currentLevelId_ at -1; the block below then selects level 20.
    SetLevelID(profile->level());
    // A stored level beyond the last one has been recorded as the last finished: play the last.
    if (currentLevelId_ == -1 && profile->MaxLevelRecord() == maxLevelID_) {
      currentLevelId_ = maxLevelID_;
      ChangeUserLevel(maxLevelID_);
    }
  }

  unitLoader_ = std::make_unique<EasyBattleSystem::Proxy::UnitLoader>();
  unitLoader_->Init(UnitLoadsPerUpdate);
}

void GameLevelModule::SetLevelID(int levelID) {
  if (levelID == currentLevelId_) return;
  LocalStorage::StorageUserInfo* profile = Profile();
  if (!profile) {
    engine::Debug::LogError("GameLevelModule: no player profile; the level stays");
    return;
  }
  if (profile->MaxLevelRecord() == maxLevelID_) return;
  // Going past the last level marks the game as finished instead of changing the level; IsMaxLevel
  // is true from then on.
  if (levelID > maxLevelID_) {
    profile->SetMaxLevelRecord(maxLevelID_);
    return;
  }
  // The new level is set and stored before the event goes out, so subscribers that read it back
  // see the new value.
  currentLevelId_ = levelID;
  ChangeUserLevel(levelID);
  engine::Ref<EventBusObj> holder = EventBusObj::Instance();
  if (holder && holder->MyEventBus) holder->MyEventBus->Publish(GameLevelChangeEvent(levelID));
}

void GameLevelModule::ChangeUserLevel(int chosenLevelID) {
  if (LocalStorage::StorageUserInfo* profile = Profile())
    profile->Setlevel(chosenLevelID);
  else
    engine::Debug::LogError("GameLevelModule: no player profile; the level is not stored");
}

// Skips the range check, the record and GameLevelChangeEvent that SetLevelID deals with.
void GameLevelModule::GmSetLevelID(int levelID) {
  ChangeUserLevel(levelID);
  currentLevelId_ = levelID;
}

int GameLevelModule::currentLevelId() const {
  return currentLevelId_;
}

bool GameLevelModule::IsMaxLevel() const {
  const LocalStorage::StorageUserInfo* profile = Profile();
  return profile && profile->MaxLevelRecord() == maxLevelID_;
}

// ---- Managers.

std::vector<ILevelBattle*> GameLevelModule::Managers() const {
  std::vector<ILevelBattle*> managers;
  managers.reserve(battleMgrDic.size());
  // An entry that is gone or does not implement ILevelBattle is left out, so the level hooks pass
  // over it.
  for (const auto& [type, manager] : battleMgrDic)
    if (auto* live = engine::CachedCast<ILevelBattle>(manager.Get())) managers.push_back(live);
  return managers;
}

void GameLevelModule::OnEnterLobby() {
  levelLeftSeconds_ = 0.f;
  // The managers are looked up on the first entry only; later entries reuse the registered ones.
  if (battleMgrDic.empty()) {
    battleMgr_ = RegisterManager<GameBattleController>(BattleRootPath);
    mapMgr_ = RegisterManager<GameMapController>(IslandRootPath);
    enemyCtrl_ = RegisterManager<GameEnemyController>(EnemyControllerPath);
    playerCtrl_ = RegisterManager<GamePlayerController>(PlayerControllerPath);
    playerMapController_ = RegisterManager<PlayerMapEditController>(MapEditControllerPath);
  }
  // Each manager finishes all three steps before the next one starts. The enemy controller's
  // LoadData spawns into the world made by the battle controller's OnLevelInit, so the battle
  // controller must come earlier.
  for (ILevelBattle* manager : Managers()) {
    manager->OnLevelInit();
    manager->LoadData();
    manager->Prepare([this] { CheckReadyBattle(); });
  }
  if (unitLoader_) unitLoader_->OnStart();
}

void GameLevelModule::CheckReadyBattle() {
  // A manager that was not found is never ready: the level cannot be played without all five.
  for (const auto& [type, manager] : battleMgrDic) {
    const auto* live = dynamic_cast<const ILevelBattle*>(manager.Get());
    if (!live || !live->IsReady()) return;
  }
  EasyBattleSystem::detail::Publish(StateEventLevelReady());
}

// ---- Battle.

void GameLevelModule::BattleBegin() {
  for (ILevelBattle* manager : Managers()) manager->OnBattleBegin();
  isInBattle = true;
  timeOutPublished_ = false;
  if (unitLoader_) unitLoader_->OnStart();
  const std::shared_ptr<ConfLevels> row = LevelRow(currentLevelId_);
  if (row) {
    levelLeftSeconds_ = row->LimitTime;
  } else {
    engine::Debug::LogError(
        engine::Format("GameLevelModule: ConfLevels has no level {0}; its battle has no time", currentLevelId_));
    // With no time left, the next Update publishes a lost battle.
    levelLeftSeconds_ = 0.f;
  }
  SendAnalytics("EnterLevel", engine::Format("{0}", currentLevelId_));
}

void GameLevelModule::Update() {
  // Runs outside battle too, so unit loading goes on in the lobby.
  if (unitLoader_) unitLoader_->OnUpdate();
  if (!isInBattle) return;
  // Time is tested before it is reduced: with 0.02 left and a step of 0.02, this call still
  // updates the managers and the next one publishes the loss. The flag keeps that to one event per
  // battle, and the managers get no more updates after it.
  if (levelLeftSeconds_ <= 0.f) {
    if (timeOutPublished_) return;
    timeOutPublished_ = true;
    EasyBattleSystem::detail::Publish(StateEventBattleOver(false));
    return;
  }
  levelLeftSeconds_ -= engine::Time::FixedDelta();
  for (ILevelBattle* manager : Managers()) manager->OnUpdate();
}

void GameLevelModule::LateUpdate() {
  for (ILevelBattle* manager : Managers()) manager->OnLateUpdate();
}

void GameLevelModule::BattleEnd(bool isWin, bool isQuit) {
  for (ILevelBattle* manager : Managers()) manager->OnBattleEnd(isWin);
  isInBattle = false;
  if (unitLoader_) unitLoader_->OnClose();
  // The result codes are 0 for a win, 1 for a loss and 2 for a quit; a quit takes precedence over
  // isWin.
  SendAnalytics("LevelEnd", engine::Format("{0}", isQuit ? 2 : (isWin ? 0 : 1)));
}

void GameLevelModule::GameResult(bool isWin) {
  // Worked out before SetLevelID below moves currentLevelId_, so the award belongs to the level
  // just played.
  const int count = GetCount(currentLevelId_, isWin);
  if (UserComponent* user = GameClient::User().Get())
    user->ChangeGoodsCount(ConstGoodsID::Coin, count);
  else
    engine::Debug::LogError(engine::Format("GameLevelModule: no player profile; {0} coins are not paid", count));
  if (count > 0) SendAnalytics("GetRes", engine::Format("level:{0} coin:{1}", currentLevelId_, count));
  if (!isWin) return;
  // After a win on the last level this only sets the record, and the award grid below is skipped.
  // Otherwise currentLevelId_ is already the next level when the grid is saved.
  SetLevelID(ClampedSum(currentLevelId_, 1));
  if (!IsMaxLevel()) MapGridManager::Instance().SaveAwardGrid(currentLevelId_, 1);
}

int GameLevelModule::GetCount(int level, bool isWin) {
  const GameBattleController* battle = battleMgr_.Get();
  const EasyBattleSystem::BattleWorld* world = battle ? battle->BattleWorld() : nullptr;
  const int gold = world ? world->totalGoldCount : 0;
  // A loss still pays the gold gathered in battle. With 30 gold and an award of 100, a win pays
  // 130 and a loss 30.
  if (!isWin) return gold;
  const std::shared_ptr<ConfLevels> row = LevelRow(level);
  if (!row) {
    engine::Debug::LogError(engine::Format("GameLevelModule: ConfLevels has no level {0}; no award is paid", level));
    return gold;
  }
  return ClampedSum(gold, AwardCount(row->AwardRes));
}

void GameLevelModule::LevelEnd() {
  for (ILevelBattle* manager : Managers()) manager->OnLevelEnd(true);
}

void GameLevelModule::EditLineup() {
  // Passing false makes the battle controller keep its world and its ready flag, so the next lobby
  // entry goes on with the same world.
  for (ILevelBattle* manager : Managers()) manager->OnLevelEnd(false);
}

void GameLevelModule::SendAnalytics(std::string_view eventName, const std::string& args) const {
  // Without the component the event is logged with its arguments and dropped; the level carries
  // on.
  if (engine::Ref<BIComponent> bi = GameClient::BI()) {
    bi->SendEvent(eventName, args);
    return;
  }
  engine::Debug::LogError("GameClient.BI is not set: the analytics event " + std::string(eventName) + " (" + args +
                          ") is not sent");
}
