/*
 * Checks the message classes that travel over the event bus. The first test builds messages and
 * reads their fields back, which fixes the argument order and the defaults of their constructors.
 * The second sends messages with equal field types through one bus and shows that the class alone,
 * not the content, decides which handler is called.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/shell/EventBus.h"
#include "game/shell/events/BarracksEvent.h"
#include "game/shell/events/BattleEvent.h"
#include "game/shell/events/Events.h"
#include "game/shell/events/RayEvents.h"
#include "game/shell/events/StateEvents.h"
#include "game/shell/events/UIEvents.h"

namespace {

// The enumerations are only declared here; their values come from their own headers.
const auto kEnemy = static_cast<EmCampType>(2);
// The tests only store these values and compare them, so no result depends on what the numbers
// mean.
const auto kFriend = static_cast<EmCampType>(1);
const auto kCompleted = static_cast<EmGameTaskState>(2);

// Neighbouring arguments of one type get different values, such as 7, 101 and 3, because a swap
// inside a constructor would compile and could go unnoticed with equal ones.
TEST(EventMessagesTest, ConstructorsTakeTheirArgumentsInTheListedOrder) {
  const BarracksEventAddNewUnit added(7, 101, 3);
  EXPECT_EQ(added.UnitUniqueID, 7);
  EXPECT_EQ(added.BaseID, 101);
  EXPECT_EQ(added.Lv, 3);

  const BattleEventKillUnit kill(102, 4);
  EXPECT_EQ(kill.BaseID, 102);
  EXPECT_EQ(kill.Lv, 4);

  // The change keeps its sign, and the constructor does not apply it: GoodsNum stays 250 beside a
  // ChangeNum of -50.
  const ResGoodsChangeEvent goods(101, 250, -50);
  EXPECT_EQ(goods.GoodsID, 101);
  EXPECT_EQ(goods.GoodsNum, 250);
  EXPECT_EQ(goods.ChangeNum, -50);

  const TaskEventStateChange state(12, kCompleted);
  EXPECT_EQ(state.TaskID, 12);
  EXPECT_EQ(state.State, kCompleted);

  const StateEventBattleSplite splite(true, 0.4f);  // isStart first, then duration
  EXPECT_TRUE(splite.isStart);
  // Exact comparison is fine here, as the same float literal is stored and read back without
  // arithmetic.
  EXPECT_EQ(splite.duration, 0.4f);
  const StateEventBattleSplite blank;
  EXPECT_FALSE(blank.isStart);
  EXPECT_EQ(blank.duration, 0.f);

  const DrayCardLineupEvent drop(true, nullptr);  // inDrayScope first, then the cell view
  EXPECT_TRUE(drop.inDrayScope);
  EXPECT_EQ(drop.mapGridView, nullptr);

  const UIEventBattleTotalHpChanged hp(kEnemy, 900);
  EXPECT_EQ(hp.CampType, kEnemy);
  EXPECT_EQ(hp.CampTotalHp, 900);

  const UIEventBattleBeginTotalHp total(10, 20);
  EXPECT_EQ(total.FriendTotalHp, 10);
  EXPECT_EQ(total.EnemyTotalHp, 20);

  // Opposite values, so that exchanging the two flags would fail both checks.
  const ClearProvisionalDataEvent clear(false, true);
  EXPECT_FALSE(clear.isClear);
  EXPECT_TRUE(clear.isLastUnit);

  int ran = 0;
  // The constructor only stores the callback. A count of exactly 1 after one explicit call shows
  // that building the message did not run it.
  const UIEventGameVictory victory(35, [&] { ++ran; });
  EXPECT_EQ(victory.count, 35);
  victory.action();
  EXPECT_EQ(ran, 1);
  // A message built without arguments carries an empty action, so a receiver has to test it before
  // calling it.
  EXPECT_FALSE(UIEventGameVictory().action);

  EXPECT_EQ(OnUIDialogOpenEvent("UIMainDialog").UIName, "UIMainDialog");

  // Without the third argument isCamp defaults to false; DisplayOneLine below treats its second
  // argument the same way.
  EXPECT_FALSE(LineControllerEvent_Add(nullptr, nullptr).isCamp);
  EXPECT_TRUE(LineControllerEvent_Add(nullptr, nullptr, true).isCamp);
  const LineControllerEvent_DisplayOneLine oneLine(4);
  EXPECT_EQ(oneLine.leader, 4);
  EXPECT_FALSE(oneLine.isHideBefore);
  EXPECT_TRUE(LineControllerEvent_DisplayOneLine(4, true).isHideBefore);
}

// Messages of the same shape are still different classes on the bus.
TEST(EventMessagesTest, MessagesOfTheSameShapeReachOnlyTheirOwnHandlers) {
  EventBus bus;
  std::vector<std::string> got;
  // Each handler puts its own word in front of the value, so an entry in got names the handler
  // that ran as well as what it received.
  bus.Subscribe<UnitTransformEvent>(EventBus::EventHandler<UnitTransformEvent>::FromCallable(
      [&](const UnitTransformEvent& e) { got.push_back(std::string("transform ") + (e.inDrayScope ? "1" : "0")); }));
  bus.Subscribe<DrayUnitDisableBtnEvent>(EventBus::EventHandler<DrayUnitDisableBtnEvent>::FromCallable(
      [&](const DrayUnitDisableBtnEvent& e) { got.push_back(std::string("button ") + (e.isDisable ? "1" : "0")); }));
  bus.Subscribe<BarracksEventLineUpUnit>(EventBus::EventHandler<BarracksEventLineUpUnit>::FromCallable(
      [&](const BarracksEventLineUpUnit& e) { got.push_back("up " + std::to_string(e.UnitUniqueID)); }));
  bus.Subscribe<UpdateUnitModelPointEvent>(EventBus::EventHandler<UpdateUnitModelPointEvent>::FromCallable(
      [&](const UpdateUnitModelPointEvent& e) {
        // The cast drops the fraction and keeps the text short: a point with x = 3 gives "model
        // 3", followed by the flag.
        got.push_back("model " + std::to_string(static_cast<int>(e.hit.point.x)) + (e.inDrayScope ? " 1" : " 0"));
      }));

  bus.Publish(DrayUnitDisableBtnEvent(false));
  // This message and the next have no handler here. If either reached the one for
  // BarracksEventLineUpUnit, an "up 4" would appear in got.
  bus.Publish(BarracksEventLineDownUnit(4));
  bus.Publish(BarracksEventRemoveUnit(4));
  bus.Publish(UnitTransformEvent(true));
  bus.Publish(BarracksEventLineUpUnit(5));
  engine::RaycastHit hit;
  hit.point = {3, 0, 1};
  bus.Publish(UpdateUnitModelPointEvent(hit, false));
  // Messages nobody listens to are harmless.
  bus.Publish(OnUIDialogLoadedEvent("UITips"));
  bus.Publish(OnUIDialogCloseEvent("UITips"));
  bus.Publish(UIEventBattleTotalHpChanged(kFriend, 1));
  bus.Publish(RecoverStaminaEvent());
  bus.Publish(RefreshExpValueEvent());
  bus.Publish(UIEventLobbyClickDispatch());
  // The entries follow the order of publishing, not of subscribing: the button handler was added
  // second, yet its message was sent first.
  EXPECT_EQ(got, (std::vector<std::string>{"button 0", "transform 1", "up 5", "model 3 0"}));
  EXPECT_EQ(bus.EventsInCall(), 0);
}

}  // namespace
