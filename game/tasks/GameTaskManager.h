#pragma once
// The task chain: one main task at a time, followed by the task its row names once its reward is
// claimed, and the branch-upgrade tasks of the player's experience level. Records the counters of
// the counting conditions from the game's messages while a task of their kind exists.

#include <map>
#include <memory>
#include <vector>

#include "game/config/ConfTask.h"
#include "game/shell/LazySingleton.h"
#include "game/shell/events/BarracksEventAddNewUnit.h"
#include "game/shell/events/BattleEventKillUnit.h"
#include "game/shell/events/ExpLvUpgradeEvent.h"
#include "game/shell/events/GameLevelChangeEvent.h"
#include "game/shell/events/ResGoodsChangeEvent.h"
#include "game/storage/StorageTaskInfo.h"
#include "game/tasks/CallBackInvokeType.h"
#include "game/tasks/EmConditionType.h"
#include "game/tasks/GameTask.h"
#include "game/tasks/TaskStateChangeCallBack.h"

class GameTaskManager : public LazySingleton<GameTaskManager> {
 public:
  // The stored main task id once the chain has no next task.
  static constexpr int ChainFinished = -1;

  GameTaskManager() = default;

  std::shared_ptr<GameTask> MainTask;
  // The main task and the current branch-upgrade tasks, in the order added.
  std::vector<std::shared_ptr<GameTask>> AllTaskList;
  std::map<CallBackInvokeType, TaskStateChangeCallBack> taskStateChangeCallBacks;
  LocalStorage::StorageTaskInfo* localStorageTaskInfo = nullptr;
  // The task with the lowest id.
  std::shared_ptr<const CsvConfigeData::ConfTask> firstConfTask;

  int curTaskID() const;

  // Starts the chain: the main task (the first one on a first start), the branch-upgrade tasks
  // and the message handlers.
  void Initialization();
  // Replaces the main task by the task of the stored id (none once the chain is finished).
  void SetMainTask();
  // Rebuilds the branch-upgrade tasks of the profile's experience level.
  void SetSubBranchTask();
  void SubscribeTaskEvents();
  // A new task of the row in state NotActive; MissingConfRowError when the row is absent.
  std::shared_ptr<GameTask> GenOneTask(int taskID);
  void AddTask(const std::shared_ptr<GameTask>& task);
  void RemoveTask(const std::shared_ptr<GameTask>& task);
  std::vector<std::shared_ptr<GameTask>> GetSubBranchTaskList() const;
  std::shared_ptr<GameTask> GetGameTask(int taskID) const;
  bool CheckContainConditionType(EmConditionType type) const;
  void UpdateProgressing(EmConditionType type);
  // Pays the task's rewards, marks it claimed and moves the chain on.
  void OnGetRewardOver(int taskID);

  void SubscribeTaskCallBack(CallBackInvokeType type, TaskEventCallBack callback, bool isDelAfterUse);
  void UnsubscribeTaskCallBack(CallBackInvokeType type, const TaskEventCallBack& callback, bool isDelAfterUse);
  void RemoveTaskCallBack(CallBackInvokeType type);
  void OnTaskStateChange(CallBackInvokeType type, int taskId);

  void OnResGoodsChange(const ResGoodsChangeEvent& eventData);
  void OnBarracksAddNewUnit(const BarracksEventAddNewUnit& eventData);
  void OnBattleKillUnit(const BattleEventKillUnit& eventData);
  void OnGameLevelChange(const GameLevelChangeEvent& eventData);
  void OnExpLvUpgrade(const ExpLvUpgradeEvent& eventData);

 private:
  LocalStorage::StorageTaskInfo& Storage() const;
};
