/*
 * Runs the task manager over a small set of config tables and follows a task from creation through
 * progress and completion to the claimed reward. Events on the bus (kills, goods changes, level
 * rises) drive the manager, and its own messages are recorded as text so that their order can be
 * compared. Task state lives partly in the profile's storage, so a restart of the manager over the
 * same profile shows what is kept. The last tests put the main task panel on top and drive it
 * through its button and those messages.
 */
#include "game/tasks/GameTaskManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/shell/events/TaskEventNewTask.h"
#include "game/shell/events/TaskEventProgressChange.h"
#include "game/shell/events/TaskEventStateChange.h"
#include "game/storage/StorageTaskInfo.h"
#include "game/tasks/ConditionManager.h"
#include "game/tasks/UIMainTaskPanel.h"
#include "tests/game/ProfileFixture.h"

namespace {

using LocalStorage::StorageTaskInfo;

constexpr const char* kConditions =
    "ID,Type,Operator,Args\n"
    "1,2,3,1\n"           // level at least 1: met from the start
    "2,4,3,\"201,10\"\n"  // ten kills of unit key 201
    "3,3,3,\"101,100\"\n"  // 100 gold gained
    "4,2,3,5\n"           // level at least 5
    "5,1,3,2\n";          // experience level at least 2
// Rows out of id order: the chain starts at the lowest id.
constexpr const char* kTasks =
    "ID,Branch,Type,ConditionID,PostTask,Icon,Rewards,TaskName\n"
    "1002,1,1,2,1003,,101:40,Defeat ten\n"
    "1001,1,2,1,1002,,\"102:5,101:50\",Win the first battle\n"
    "1003,1,1,3,0,,101:10,Earn gold\n"
    "2001,2,2,4,0,,101:30,Reach level five\n"
    "2002,2,1,1,0,,101:30,Counting task\n"
    "2003,2,2,1,0,,102:1,Level one\n"
    "2101,2,2,5,0,,101:5,Experience two\n";
// The row id is the experience level and TaskIds lists the branch tasks for it, so going from
// level 1 to 2 swaps 2001 and 2003 for 2101. Task 2002 is listed as well, but its task row has
// Type 1 and the manager leaves it out although its condition is met.
constexpr const char* kUpgrades =
    "ID,TaskIds,LineupLimit,GridNum,UnitMaxLv\n"
    "1,\"2001,2002,2003\",5,15,5\n"
    "2,2101,5,15,5\n";

// With no default label, a compiler that warns about unhandled enumerators can point out a newly
// added state; the question mark is left for values outside the enum.
std::string StateName(EmGameTaskState s) {
  switch (s) {
    case EmGameTaskState::NotActive:
      return "NotActive";
    case EmGameTaskState::Processing:
      return "Processing";
    case EmGameTaskState::Completed:
      return "Completed";
    case EmGameTaskState::GetRewardOver:
      return "GetRewardOver";
  }
  return "?";
}

class GameTaskManagerTest : public ProfileFixture {
 protected:
  void SetUp() override {
    ProfileFixture::SetUp();
    assets.AddText("ConfCondition", kConditions);
    assets.AddText("ConfTask", kTasks);
    assets.AddText("ConfPlayerUpgrade", kUpgrades);
  }

  // The profile, the bus, the conditions and, unless told otherwise, the stored main task.
  GameTaskManager& Start(int mainTaskID = 0) {
    // A profile that is already running is kept. Restart depends on this to find its stored tasks,
    // and a test can start the profile itself to record messages sent during Start.
    if (!GameClient::User()) StartProfile();
    OpenBus();
    // Conditions come before the task manager, because tasks are checked against their condition
    // as soon as they are made.
    Functions::Condition::ConditionManager::Instance().Initialization();
    // The id has to be stored before Initialization, which picks the main task from it; 0 leaves
    // the stored value as it is.
    if (mainTaskID != 0) TaskInfo().SetMainTaskID(mainTaskID);
    GameTaskManager& manager = GameTaskManager::Instance();
    manager.Initialization();
    return manager;
  }
  // A new run of the manager over the same profile.
  GameTaskManager& Restart() {
    // Handlers for the five game events are dropped between the two runs, so none left from the
    // previous manager can count an event a second time. Tests go on with the returned reference,
    // since an earlier one belongs to the run that was reset.
    GameTaskManager::ResetInstanceForTesting();
    OpenBus().UnsubscribeAll<ResGoodsChangeEvent>(false);
    OpenBus().UnsubscribeAll<BattleEventKillUnit>(false);
    OpenBus().UnsubscribeAll<BarracksEventAddNewUnit>(false);
    OpenBus().UnsubscribeAll<GameLevelChangeEvent>(false);
    OpenBus().UnsubscribeAll<ExpLvUpgradeEvent>(false);
    return Start();
  }

  // The storage hangs off the user and is dereferenced directly, so a profile has to be started
  // first.
  StorageTaskInfo& TaskInfo() {
    return *User().StorageComponent()->GetStorage<StorageTaskInfo>(StorageTaskInfo::StorageModukeKey);
  }

  // The three message types end up in one list, which lets a test compare the order between types
  // and not just within one.
  void RecordTaskMessages() {
    Record<TaskEventStateChange>([](const TaskEventStateChange& e) {
      return "state " + std::to_string(e.TaskID) + " " + StateName(e.State);
    });
    Record<TaskEventProgressChange>([](const TaskEventProgressChange& e) {
      return "progress " + std::to_string(e.TaskID) + " " + std::to_string(e.Progress);
    });
    Record<TaskEventNewTask>([](const TaskEventNewTask& e) { return "new " + std::to_string(e.TaskID); });
  }
  void RecordGoods() {
    // The line holds the goods id, the new total and the change: a gain of 5 on a stock of 30
    // reads "goods 102 35 5".
    Record<ResGoodsChangeEvent>([](const ResGoodsChangeEvent& e) {
      return "goods " + std::to_string(e.GoodsID) + " " + std::to_string(e.GoodsNum) + " " +
             std::to_string(e.ChangeNum);
    });
  }

  static std::vector<std::string> Tasks(const GameTaskManager& manager) {
    std::vector<std::string> out;
    for (const auto& t : manager.AllTaskList)
      out.push_back(std::to_string(t->GameTaskID()) + " " + StateName(t->EmGameTaskState()));
    return out;
  }

  // The base id and level together make up the counter key: base 2 at level 1 is counted under
  // 201, base 3 at level 1 under 301.
  void Kill(int baseID, int lv, int times) {
    for (int i = 0; i < times; ++i) OpenBus().Publish(BattleEventKillUnit(baseID, lv));
  }
};

TEST_F(GameTaskManagerTest, FirstStartTakesTheLowestIdAndStoresIt) {
  StartProfile();
  // Recording starts between the profile and the manager, because the messages checked below are
  // sent while the manager initialises.
  RecordTaskMessages();
  GameTaskManager& manager = Start();
  EXPECT_EQ(TaskInfo().MainTaskID(), 1001);
  EXPECT_EQ(manager.curTaskID(), 1001);
  ASSERT_TRUE(manager.firstConfTask);
  EXPECT_EQ(manager.firstConfTask->ID, 1001);
  ASSERT_TRUE(manager.MainTask);
  EXPECT_EQ(manager.MainTask->GameTaskID(), 1001);
  // The main task's condition is met when it is made; the counting branch task is left out.
  EXPECT_EQ(Tasks(manager),
            (std::vector<std::string>{"1001 Completed", "2001 Processing", "2003 Completed"}));
  // The main task is made before the branch tasks, so its messages are the first four; cutting
  // there keeps the branch tasks' messages out of the comparison.
  EXPECT_EQ(std::vector<std::string>(published.begin(), published.begin() + 4),
            (std::vector<std::string>{"state 1001 Processing", "progress 1001 1", "progress 1001 1",
                                      "state 1001 Completed"}))
      << "progress at every update, state only on a change";
  EXPECT_EQ(manager.MainTask->RequiredNumber(), 1);
  EXPECT_EQ(manager.MainTask->NextTaskID, 1002);
}

TEST_F(GameTaskManagerTest, AClaimPaysInTextOrderAdvancesAndPublishesInOrder) {
  GameTaskManager& manager = Start();
  RecordGoods();
  RecordTaskMessages();
  manager.OnGetRewardOver(1001);
  // Rewards "102:5,101:50" are paid left to right, 30 to 35 and then 100 to 150, before the
  // claimed state is announced. The next task sends its own state and progress while it is made,
  // and the new-task message comes last.
  EXPECT_EQ(published, (std::vector<std::string>{"goods 102 35 5", "goods 101 150 50", "state 1001 GetRewardOver",
                                                 "state 1002 Processing", "progress 1002 0", "progress 1002 0",
                                                 "new 1002"}));
  EXPECT_EQ(TaskInfo().MainTaskID(), 1002);
  EXPECT_EQ(manager.MainTask->GameTaskID(), 1002);
  EXPECT_EQ(Tasks(manager), (std::vector<std::string>{"2001 Processing", "2003 Completed", "1002 Processing"}))
      << "the old main task leaves the list";
  EXPECT_EQ(User().GetGoodsCount(102), 35);
  EXPECT_EQ(User().GetGoodsCount(101), 150);

  published.clear();
  manager.OnGetRewardOver(4242);
  EXPECT_TRUE(published.empty()) << "a task that is not in the list";
}

TEST_F(GameTaskManagerTest, AKillTaskIsMetFromTheTenthKillOfItsKeyAndItsClaimClearsEveryKillCounter) {
  StartProfile();
  // These kills are published before the manager is started, so they must not count towards the
  // task later.
  Kill(2, 1, 3);
  EXPECT_EQ(UserInfo().accumulatedKillUnits().Count(), 0u) << "no kill task yet: nothing is counted";

  GameTaskManager& manager = Start(1002);
  // Twelve kills under 301 would pass the target of ten if keys were added up; progress follows
  // 201 alone and stands at 9 until the next kill of base 2.
  Kill(3, 1, 12);
  Kill(2, 1, 9);
  EXPECT_EQ(manager.MainTask->GameTaskProgress(), 9);
  EXPECT_EQ(manager.MainTask->EmGameTaskState(), EmGameTaskState::Processing);
  EXPECT_EQ(UserInfo().accumulatedKillUnits()[301], 12) << "other keys are counted, not taken";
  Kill(2, 1, 1);
  EXPECT_EQ(manager.MainTask->EmGameTaskState(), EmGameTaskState::Completed);
  // The eleventh kill still raises the stored counter to 11, while the completed task keeps the
  // progress of 10 it had when it was met.
  Kill(2, 1, 1);
  EXPECT_EQ(manager.MainTask->GameTaskProgress(), 10) << "no update once completed";
  EXPECT_EQ(UserInfo().accumulatedKillUnits()[201], 11);

  // The claim empties the whole kill dictionary, so the 12 under 301 go too and a later kill task
  // would start from nothing.
  manager.OnGetRewardOver(1002);
  EXPECT_EQ(UserInfo().accumulatedKillUnits().Count(), 0u);
  EXPECT_EQ(TaskInfo().MainTaskID(), 1003);
}

TEST_F(GameTaskManagerTest, GoldCountsOnlyGainsWhileAGoldTaskExistsAndTheChainEnds) {
  GameTaskManager& manager = Start(1002);
  User().ChangeGoodsCount(101, 50);
  EXPECT_EQ(UserInfo().accumulatedGetRes().Count(), 0u) << "no gold task";
  Kill(2, 1, 10);
  manager.OnGetRewardOver(1002);  // pays 40 gold before the gold task is made
  ASSERT_EQ(manager.MainTask->GameTaskID(), 1003);
  EXPECT_EQ(UserInfo().accumulatedGetRes().Count(), 0u);

  // Of these changes just the gain of 50 counts: the loss of 20 is not subtracted, and goods 102
  // does not get an entry. The second 50 therefore reaches exactly 100, where net changes would
  // give 80 and leave the task running.
  User().ChangeGoodsCount(101, 50);
  User().ChangeGoodsCount(101, -20);
  User().ChangeGoodsCount(102, 30);
  EXPECT_EQ(UserInfo().accumulatedGetRes()[101], 50);
  EXPECT_EQ(UserInfo().accumulatedGetRes().Count(), 1u);
  EXPECT_EQ(manager.MainTask->GameTaskProgress(), 50);
  User().ChangeGoodsCount(101, 50);
  EXPECT_EQ(manager.MainTask->EmGameTaskState(), EmGameTaskState::Completed);

  // The last task names no next row: no main task, stored as finished, no new-task message.
  RecordTaskMessages();
  // Task 1003 has 0 as PostTask. The end is stored as a marker of its own, since a restart that
  // took it for a first start would begin again at 1001.
  manager.OnGetRewardOver(1003);
  EXPECT_EQ(TaskInfo().MainTaskID(), GameTaskManager::ChainFinished);
  EXPECT_FALSE(manager.MainTask);
  EXPECT_EQ(published, (std::vector<std::string>{"state 1003 GetRewardOver"}));
  EXPECT_EQ(Tasks(manager), (std::vector<std::string>{"2001 Processing", "2003 Completed"}));

  GameTaskManager& again = Restart();
  EXPECT_FALSE(again.MainTask) << "a finished chain stays finished";
  EXPECT_EQ(TaskInfo().MainTaskID(), GameTaskManager::ChainFinished);
  EXPECT_EQ(again.AllTaskList.size(), 2u);
}

TEST_F(GameTaskManagerTest, BranchTasksFollowTheExperienceLevelAndComeBackClaimed) {
  GameTaskManager& manager = Start();
  manager.OnGetRewardOver(2003);
  // The claim is stored by task id. After the restart, 2003 is made again from the level 1 row,
  // and this list is what turns it into GetRewardOver instead of Completed, which its met
  // condition alone would give.
  EXPECT_EQ(TaskInfo().BranchUpgradeTaskList().Items(), std::vector<int>{2003});
  EXPECT_EQ(TaskInfo().MainTaskID(), 1001) << "a branch claim leaves the chain";
  EXPECT_EQ(User().GetGoodsCount(102), 31);

  GameTaskManager& again = Restart();
  EXPECT_EQ(Tasks(again), (std::vector<std::string>{"1001 Completed", "2001 Processing", "2003 GetRewardOver"}));

  // The whole branch set is replaced, including 2001, which was still running. Task 2101 asks for
  // experience level 2, so it is completed as soon as it is made.
  User().SetExpLv(2);  // publishes the experience level rise
  EXPECT_EQ(Tasks(again), (std::vector<std::string>{"1001 Completed", "2101 Completed"}));
  EXPECT_EQ(again.GetSubBranchTaskList().size(), 1u);
  EXPECT_EQ(again.GetGameTask(2003), nullptr);
}

TEST_F(GameTaskManagerTest, CallbacksRunOncePerRegistrationKind) {
  GameTaskManager& manager = Start();
  std::vector<std::string> calls;
  // The last argument decides how long a callback stays: true drops it after its first call, false
  // keeps it until RemoveTaskCallBack. Hence id 7 reaches both in the order they were added, id 8
  // just the kept one, and id 9 neither, as it is sent for another type.
  manager.SubscribeTaskCallBack(CallBackInvokeType::OnTaskCompleteCallBack,
                                TaskEventCallBack::FromCallable([&calls](int id) { calls.push_back("keep " + std::to_string(id)); }),
                                false);
  manager.SubscribeTaskCallBack(CallBackInvokeType::OnTaskCompleteCallBack,
                                TaskEventCallBack::FromCallable([&calls](int id) { calls.push_back("once " + std::to_string(id)); }),
                                true);
  manager.OnTaskStateChange(CallBackInvokeType::OnTaskCompleteCallBack, 7);
  manager.OnTaskStateChange(CallBackInvokeType::OnTaskCompleteCallBack, 8);
  manager.OnTaskStateChange(CallBackInvokeType::OnGetRewardDoneCallBack, 9);
  EXPECT_EQ(calls, (std::vector<std::string>{"keep 7", "once 7", "keep 8"}));
  manager.RemoveTaskCallBack(CallBackInvokeType::OnTaskCompleteCallBack);
  manager.OnTaskStateChange(CallBackInvokeType::OnTaskCompleteCallBack, 10);
  EXPECT_EQ(calls.size(), 3u);
}

// ---- The main task panel.

class MainTaskPanelTest : public GameTaskManagerTest {
 protected:
  // Text fields and button are wired by hand before the panel is opened, because showing it writes
  // to the texts and pressing needs the button. The panel and its button sit on the same scene
  // object.
  UIMainTaskPanel& MakePanel() {
    engine::Ref<engine::SceneObject> root = engine::SceneObject::Create("MainTaskPanel", {}, true);
    UIMainTaskPanel& panel = root->AddComponent<UIMainTaskPanel>();
    panel.txtName = engine::MakeRef(engine::SceneObject::Create("Name", engine::MakeRef(root->GetTransform()), true)
                                        ->AddComponent<engine::ui::Text>());
    panel.txtProgress = engine::MakeRef(
        engine::SceneObject::Create("Progress", engine::MakeRef(root->GetTransform()), true)
            ->AddComponent<engine::ui::Text>());
    panel.btnTask = engine::MakeRef(root->AddComponent<engine::ui::Button>());
    return panel;
  }
};

TEST_F(MainTaskPanelTest, ShowsTheMainTaskRefusesARunningOneAndClaimsACompletedOne) {
  Start(1002);
  UIMainTaskPanel& panel = MakePanel();
  panel.Open();
  panel.Show();
  EXPECT_EQ(panel.txtName->text, "Defeat ten");
  EXPECT_EQ(panel.txtProgress->text, "0/10");
  EXPECT_EQ(panel.txtProgress->color, engine::Color(1, 0, 0, 1));

  // At 0 of 10 the press is refused with an error saying the task is still running, and the stored
  // main task does not move.
  panel.btnTask->Press();
  EXPECT_TRUE(te.Logs().Contains(engine::LogLevel::Error, "任务进行中，不能领取奖励"));
  EXPECT_EQ(TaskInfo().MainTaskID(), 1002);

  Kill(2, 1, 4);
  EXPECT_EQ(panel.txtProgress->text, "4/10") << "follows the progress messages";
  Kill(2, 1, 6);
  EXPECT_EQ(panel.txtProgress->text, "10/10");
  EXPECT_EQ(panel.txtProgress->color, engine::Color(0, 1, 0, 1));

  // The same button now claims, and the panel turns to task 1003 without being reopened. It shows
  // 0/100 because the 40 gold of the reward is paid before the gold task exists.
  panel.btnTask->Press();
  EXPECT_EQ(TaskInfo().MainTaskID(), 1003);
  EXPECT_EQ(panel.txtName->text, "Earn gold");
  EXPECT_EQ(panel.txtProgress->text, "0/100");

  panel.Close();
  User().ChangeGoodsCount(101, 30);
  EXPECT_EQ(panel.txtProgress->text, "0/100") << "closed: no more messages";
  // The refused press above left an error in the log, so it is cleared first. Task 1003 is still
  // short of 100, so a button that was still wired would log that error again.
  te.Logs().Clear();
  panel.btnTask->Press();
  EXPECT_EQ(te.Logs().Count(engine::LogLevel::Error), 0) << "the button is unwired";
}

}  // namespace
