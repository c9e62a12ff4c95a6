/*
 * Runs the task chain between the stored task ids, the config rows and the event bus.
 * Initialization binds the storage, builds the main and branch tasks and then subscribes; the
 * methods that use Storage() throw before that. A counting message first raises a counter in the
 * profile and then makes the listed tasks of that kind read it again. Claiming a reward pays it,
 * marks the task and either moves the main chain on or records the branch task as claimed.
 */
#include "game/tasks/GameTaskManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "game/config/ConfPlayerUpgrade.h"
#include "game/config/ConstGoodsID.h"
#include "game/config/MissingConfRowError.h"
#include "game/shell/FormatUtils.h"
#include "game/shell/events/TaskEventNewTask.h"
#include "game/storage/StorageComponent.h"
#include "game/tasks/TaskContext.h"

using CsvConfigeData::ConfTask;
using LocalStorage::StorageTaskInfo;

namespace {

// BaseID * 100 + Lv, wrapping like the 32-bit sum it stands for.
int UnitKey(int baseID, int lv) {
  // BaseID 12 at Lv 3 gives 1203. Keys stay distinct only while Lv is within 0 to 99. The unsigned
  // arithmetic avoids signed overflow, which is undefined.
  return static_cast<int>(static_cast<unsigned>(baseID) * 100u + static_cast<unsigned>(lv));
}

// Adds to a counter entry (made with 0 first), held to the int range.
void Grow(LocalStorage::StorageDictionary<int, int>& counter, int key, int by) {
  if (!counter.ContainsKey(key)) counter.Add(key, 0);
  // Added in 64 bits so the clamp sees the true sum: a counter at 2147483647 stays there when 1 is
  // added.
  const std::int64_t sum = static_cast<std::int64_t>(counter[key]) + by;
  counter.SetItem(key, static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(),
                                                                  std::numeric_limits<int>::max())));
}

}  // namespace

LocalStorage::StorageTaskInfo& GameTaskManager::Storage() const {
  if (!localStorageTaskInfo) throw std::logic_error("GameTaskManager: Initialization has not bound StorageTaskInfo");
  return *localStorageTaskInfo;
}

int GameTaskManager::curTaskID() const {
  return Storage().MainTaskID();
}

void GameTaskManager::Initialization() {
  std::vector<std::shared_ptr<ConfTask>> rows = ConfTask::GetAll();
  // min_element would return the end iterator for an empty table, which must not be dereferenced.
  if (rows.empty()) throw MissingConfRowError(ConfTask::TypeName, 0);
  firstConfTask = *std::min_element(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a->ID < b->ID; });
  LocalStorage::StorageComponent* storage = TaskContext::User().StorageComponent();
  if (!storage) throw engine::MissingObjectError("UserComponent has no open storage");
  localStorageTaskInfo = storage->GetStorage<StorageTaskInfo>(StorageTaskInfo::StorageModukeKey);
  if (!localStorageTaskInfo) throw engine::MissingObjectError("StorageTaskInfo cannot be loaded");
  // 0 means the chain has not started. ChainFinished is -1, so a finished chain is not restarted
  // here.
  if (localStorageTaskInfo->MainTaskID() == 0) localStorageTaskInfo->SetMainTaskID(firstConfTask->ID);
  AllTaskList.clear();
  MainTask.reset();
  SetMainTask();
  SetSubBranchTask();
  // Comes after the tasks are built, so on a first run messages sent while they start do not reach
  // these handlers.
  SubscribeTaskEvents();
}

void GameTaskManager::SetMainTask() {
  if (MainTask) RemoveTask(MainTask);
  MainTask.reset();
  const int taskID = Storage().MainTaskID();
  if (taskID == ChainFinished) return;
  MainTask = GenOneTask(taskID);
  // Init runs before the task is listed, so listeners to its first events cannot get this object
  // from GetGameTask yet. It may already be Completed when it is added.
  MainTask->Init();
  AddTask(MainTask);
}

void GameTaskManager::SetSubBranchTask() {
  // The list returned is a separate vector, so erasing from AllTaskList does not disturb this
  // loop.
  for (const auto& task : GetSubBranchTaskList()) RemoveTask(task);
  const int expLv = TaskContext::User().UserInfo->expLv();
  const auto upgrade = CsvConfigeData::ConfPlayerUpgrade::Get(expLv);
  if (!upgrade) throw MissingConfRowError(CsvConfigeData::ConfPlayerUpgrade::TypeName, expLv);
  const std::vector<int> taskIds = upgrade->TaskIds;
  for (int taskID : taskIds) {
    std::shared_ptr<GameTask> task = GenOneTask(taskID);
    // The task is built before its type is known, so a missing task or condition row throws even
    // for an id that would be skipped here.
    if (task->TaskExecuteType() != EmTaskExecuteType::Static) continue;
    task->Init();
    // Restores an earlier claim. It has to follow Init, which would set the task back to
    // Processing, so listeners see that state first and GetRewardOver last.
    if (Storage().BranchUpgradeTaskList().Contains(taskID)) task->SetEmGameTaskState(EmGameTaskState::GetRewardOver);
    AddTask(task);
  }
}

void GameTaskManager::SubscribeTaskEvents() {
  SceneEventBus& bus = TaskContext::Bus();
  bus.Subscribe(this, &GameTaskManager::OnResGoodsChange);
  bus.Subscribe(this, &GameTaskManager::OnBarracksAddNewUnit);
  bus.Subscribe(this, &GameTaskManager::OnBattleKillUnit);
  bus.Subscribe(this, &GameTaskManager::OnGameLevelChange);
  bus.Subscribe(this, &GameTaskManager::OnExpLvUpgrade);
}

// The task is neither started nor listed; callers follow with Init and AddTask.
std::shared_ptr<GameTask> GameTaskManager::GenOneTask(int taskID) {
  auto row = ConfTask::Get(taskID);
  if (!row) throw MissingConfRowError(ConfTask::TypeName, taskID);
  return std::make_shared<GameTask>(std::move(row), EmGameTaskState::NotActive);
}

void GameTaskManager::AddTask(const std::shared_ptr<GameTask>& task) {
  if (!task || std::find(AllTaskList.begin(), AllTaskList.end(), task) != AllTaskList.end()) return;
  AllTaskList.push_back(task);
}

void GameTaskManager::RemoveTask(const std::shared_ptr<GameTask>& task) {
  // Compares pointers, not task ids, so another object with the same id stays listed.
  auto it = std::find(AllTaskList.begin(), AllTaskList.end(), task);
  if (it != AllTaskList.end()) AllTaskList.erase(it);
}

std::vector<std::shared_ptr<GameTask>> GameTaskManager::GetSubBranchTaskList() const {
  std::vector<std::shared_ptr<GameTask>> branch;
  for (const auto& task : AllTaskList)
    if (task->GameTaskType() == 2) branch.push_back(task);
  return branch;
}

std::shared_ptr<GameTask> GameTaskManager::GetGameTask(int taskID) const {
  for (const auto& task : AllTaskList)
    if (task->GameTaskID() == taskID) return task;
  return nullptr;
}

// State is ignored: a completed or claimed task that is still listed keeps its kind's counter
// growing.
bool GameTaskManager::CheckContainConditionType(EmConditionType type) const {
  return std::any_of(AllTaskList.begin(), AllTaskList.end(),
                     [type](const std::shared_ptr<GameTask>& task) { return task->ConditionType == type; });
}

void GameTaskManager::UpdateProgressing(EmConditionType type) {
  // A copy: an update may complete a task, whose listeners may change the list.
  const std::vector<std::shared_ptr<GameTask>> tasks = AllTaskList;
  // A task removed during the loop still gets this update, and one added during it waits for the
  // next message.
  for (const auto& task : tasks) task->UpdateProgress(type);
}

void GameTaskManager::OnGetRewardOver(int taskID) {
  const std::shared_ptr<GameTask> task = GetGameTask(taskID);
  if (!task) return;
  UserComponent& user = TaskContext::User();
  for (const auto& [goodsId, amount] : FormatUtils::ParseRewards(task->confTask->Rewards))
    user.ChangeGoodsCount(goodsId, amount);
  // For a counting task this also clears the kind's counters, so it must precede SetMainTask
  // below, whose Init reads the starting value of the next task.
  task->SetEmGameTaskState(EmGameTaskState::GetRewardOver);
  switch (task->GameTaskType()) {
    case 1: {
      const int next = task->NextTaskID;
      const bool hasNext = ConfTask::Get(next) != nullptr;
      // Stored first, because SetMainTask takes the id from storage. A next id of 0 without a row
      // is saved as -1; saving 0 would restart the chain at the next Initialization.
      Storage().SetMainTaskID(hasNext ? next : ChainFinished);
      SetMainTask();
      // Published last, so a listener finds the new task already in MainTask.
      if (hasNext) TaskContext::Publish(TaskEventNewTask(next));
      break;
    }
    case 2: {
      auto& claimed = Storage().BranchUpgradeTaskList();
      // SetSubBranchTask reads this list to restore the claim at the next rebuild. The task itself
      // stays in AllTaskList.
      if (!claimed.Contains(taskID)) claimed.Add(task->confTask->ID);
      break;
    }
    default:
      break;
  }
}

void GameTaskManager::SubscribeTaskCallBack(CallBackInvokeType type, TaskEventCallBack callback, bool isDelAfterUse) {
  // Keeps an existing entry with its callbacks and creates one only for a new type.
  auto it = taskStateChangeCallBacks.try_emplace(type, type).first;
  (isDelAfterUse ? it->second.delAfterUseCallback : it->second.notDelAfterUseCallback).Add(std::move(callback));
}

void GameTaskManager::UnsubscribeTaskCallBack(CallBackInvokeType type, const TaskEventCallBack& callback,
                                              bool isDelAfterUse) {
  auto it = taskStateChangeCallBacks.find(type);
  if (it == taskStateChangeCallBacks.end()) return;
  (isDelAfterUse ? it->second.delAfterUseCallback : it->second.notDelAfterUseCallback).Remove(callback);
}

void GameTaskManager::RemoveTaskCallBack(CallBackInvokeType type) {
  auto it = taskStateChangeCallBacks.find(type);
  if (it == taskStateChangeCallBacks.end()) return;
  it->second.notDelAfterUseCallback.Clear();
  it->second.delAfterUseCallback.Clear();
}

void GameTaskManager::OnTaskStateChange(CallBackInvokeType type, int taskId) {
  auto it = taskStateChangeCallBacks.find(type);
  if (it == taskStateChangeCallBacks.end()) return;
  it->second.notDelAfterUseCallback.Invoke(taskId);
  it->second.delAfterUseCallback.Invoke(taskId);
  // Cleared after the calls, so a one-shot callback added during them is dropped as well.
  it->second.delAfterUseCallback.Clear();
}

void GameTaskManager::OnResGoodsChange(const ResGoodsChangeEvent& eventData) {
  // Only coin gains count: +50 followed by -20 adds 50. Nothing is recorded while no listed task
  // has this kind.
  if (!CheckContainConditionType(EmConditionType::AccumulatedGold) || eventData.ChangeNum <= 0 ||
      eventData.GoodsID != ConstGoodsID::Coin)
    return;
  // The counter must grow before the update, because the kinds read their value from the profile.
  Grow(TaskContext::User().UserInfo->accumulatedGetRes(), ConstGoodsID::Coin, eventData.ChangeNum);
  UpdateProgressing(EmConditionType::AccumulatedGold);
}

void GameTaskManager::OnBarracksAddNewUnit(const BarracksEventAddNewUnit& eventData) {
  if (!CheckContainConditionType(EmConditionType::AccumulateAddBarrackUnit)) return;
  // One message counts as one unit, and each level of a BaseID has its own entry.
  Grow(TaskContext::User().UserInfo->accumulatedGetUnits(), UnitKey(eventData.BaseID, eventData.Lv), 1);
  UpdateProgressing(EmConditionType::AccumulateAddBarrackUnit);
}

void GameTaskManager::OnBattleKillUnit(const BattleEventKillUnit& eventData) {
  if (!CheckContainConditionType(EmConditionType::AccumulatedKill)) return;
  Grow(TaskContext::User().UserInfo->accumulatedKillUnits(), UnitKey(eventData.BaseID, eventData.Lv), 1);
  UpdateProgressing(EmConditionType::AccumulatedKill);
}

void GameTaskManager::OnGameLevelChange(const GameLevelChangeEvent& /*eventData*/) {
  if (CheckContainConditionType(EmConditionType::PveLevel)) UpdateProgressing(EmConditionType::PveLevel);
}

void GameTaskManager::OnExpLvUpgrade(const ExpLvUpgradeEvent& /*eventData*/) {
  // The level is read from the profile rather than the message, so the profile must already hold
  // the new one when the event arrives.
  SetSubBranchTask();
}
