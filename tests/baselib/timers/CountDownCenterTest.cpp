/*
 * Drives count-downs with hand-stepped frames of a quarter second and compares the whole seconds
 * their listeners hear. Each test starts or joins count-downs by key on one center component,
 * steps the engine and reads the shared list. Starting is silent until the first tick, while
 * joining a running count-down answers at once, so the order of calls and steps decides what is
 * expected.
 */
#include "baselib/timers/CountDownCenter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "baselib/kits/TimeKit.h"
#include "engine/Engine.h"
#include "engine/test/TestEngine.h"

namespace Com::Qarn::AppBase {
namespace {

using Listener = CountDownCenter::Listener;

class CountDownTest : public ::testing::Test {
 protected:
  // A quarter second is exact in binary, so adding up frames gives no rounding error at whole
  // seconds.
  CountDownTest() : engine(Options()) {
    auto host = engine.Create("Timers");
    center = &host->AddComponent<CountDownCenter>();
  }
  // The server time getter is global, so one set by a test must not reach the next.
  ~CountDownTest() override { TimeKit::SetupServerTimeGetter(nullptr); }
  static engine::test::Options Options() {
    engine::test::Options o;
    o.frameDelta = 0.25f;
    return o;
  }
  // A listener recording what it hears under a name.
  Listener Record(const std::string& name) {
    // Keep the returned listener to leave later: joining twice and exiting both recognise it by
    // its copies.
    return Listener::FromCallable([this, name](int s) { heard.push_back(name + std::to_string(s)); });
  }
  // Steps frames of 0.25 s while the next one ends at or before t seconds of real time.
  void RunTo(float t) {
    while (engine::Time::RealSinceStartup() + 0.25f <= t) engine.Step();
  }

  engine::test::TestEngine engine;
  CountDownCenter* center = nullptr;
  std::vector<std::string> heard;
};

TEST_F(CountDownTest, NotifiesEachWholeSecondOnceAndEndsBeforeTheLastNotice) {
  std::vector<bool> presentWhenHeard;
  center->StartCountDown(3, "k", Listener::FromCallable([&](int s) {
    heard.push_back(std::to_string(s));
    // Looks the key up from inside the notice, which shows whether the count-down was still
    // registered at that moment.
    presentWhenHeard.push_back(center->Find("k") != nullptr);
  }));
  EXPECT_TRUE(heard.empty());  // not called at the start
  // Several frames pass within the first second, yet 3 is heard once.
  RunTo(0.9f);
  EXPECT_EQ(heard, std::vector<std::string>{"3"});
  RunTo(3.5f);
  EXPECT_EQ(heard, (std::vector<std::string>{"3", "2", "1", "0"}));
  EXPECT_EQ(presentWhenHeard, (std::vector<bool>{true, true, true, false}));  // end action first
  EXPECT_EQ(center->Find("k"), nullptr);
  EXPECT_EQ(CountDownCenter::DefaultCenter().Get(), center);
}

TEST_F(CountDownTest, JoiningHearsTheLastValueAtOnceAndDuplicatesAreIgnored) {
  auto a = Record("a"), b = Record("b"), c = Record("c");
  center->JoinCountDown(5, "k", a);  // starts it: no call now
  // Before any tick no value has been announced, so a joiner of a 5 second count-down hears 5 + 1
  // = 6.
  center->JoinCountDown(5, "k", b);  // before the first tick: seconds + 1
  EXPECT_EQ(heard, std::vector<std::string>{"b6"});
  engine.Step();
  EXPECT_EQ(heard, (std::vector<std::string>{"b6", "a5", "b5"}));  // in the order they joined
  // The 99 is ignored because "k" already runs; the joiner hears the current 5.
  center->JoinCountDown(99, "k", c);
  center->JoinCountDown(99, "k", c);
  EXPECT_EQ(heard.back(), "c5");
  EXPECT_EQ(center->Find("k")->ListenerCount(), 3);
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "c5"), 1);
}

TEST_F(CountDownTest, ExitStopsTheCountDownWithItsLastListenerButNotTheDayOne) {
  auto a = Record("a"), b = Record("b");
  center->JoinCountDown(10, "k", a);
  center->JoinCountDown(10, "k", b);
  center->ExitCountDown("k", a);
  EXPECT_NE(center->Find("k"), nullptr);
  // Nobody is left listening, so the count-down itself goes too.
  center->ExitCountDown("k", b);
  EXPECT_EQ(center->Find("k"), nullptr);

  // Ten seconds before the end of a day: 86400 - 86390 = 10.
  TimeKit::SetupServerTimeGetter([] { return 86400 * 5 + 86390; });
  center->JoinOnDayCountDown(a);
  engine.Step();
  EXPECT_EQ(heard.back(), "a10");  // the seconds to the next day boundary, at the first tick
  center->ExitOnDayCountDown(a);
  auto day = center->Find(CountDownCenter::onDayCountDownKey);
  ASSERT_NE(day, nullptr);
  EXPECT_EQ(day->ListenerCount(), 0);
  // The day count-down went on without listeners, so b gets the current value at once instead of a
  // new start.
  center->JoinOnDayCountDown(b);  // joins the running one
  EXPECT_EQ(heard.back(), "b10");
}

TEST_F(CountDownTest, ForceRefreshNotifiesWithinTheSameSecond) {
  center->StartCountDown(30, "k", Record("a"));
  engine.Step();
  engine.Step();
  EXPECT_EQ(heard, std::vector<std::string>{"a30"});
  // The second value would stay silent until 29; the refresh repeats 30 at once. The empty and the
  // unknown key below add nothing.
  center->ForceRefresh("k");
  center->ForceRefresh("");
  center->ForceRefresh("other");
  EXPECT_EQ(heard, (std::vector<std::string>{"a30", "a30"}));
}

TEST_F(CountDownTest, RestartReplacesAndOldListenersHearNothingMore) {
  center->StartCountDown(10, "k", Record("old"));
  engine.Step();
  // Replaces the count-down under the same key together with its listeners, so "old9" is never
  // heard.
  center->StartCountDown(4, "k", Record("new"));
  RunTo(1.6f);
  EXPECT_EQ(heard, (std::vector<std::string>{"old10", "new4", "new3"}));
  center->StopAllCountDown();
  EXPECT_EQ(center->Count(), 0u);
}

TEST_F(CountDownTest, RunsInRealTimeAndALateFrameSkipsValues) {
  // A time scale of 0 freezes game time, so the notices below can only come from real time.
  engine::Time::SetScale(0);
  center->StartCountDown(10, "k", Record("a"));
  engine.Step();
  engine.Clock().Advance(4.0f);  // a slow frame
  engine.Step();
  // After the slow frame between 5 and 6 seconds remain, which rounds up to 6. The values 9 to 7
  // are skipped, not delivered late.
  EXPECT_EQ(heard, (std::vector<std::string>{"a10", "a6"}));
}

TEST_F(CountDownTest, AListenerMayLeaveWhileNotifiedAndAnEndActionMayStopOthers) {
  // Declared before it is assigned because the callable captures it by reference to remove itself.
  Listener self;
  self = Listener::FromCallable([&](int s) {
    heard.push_back("self" + std::to_string(s));
    center->Find("k")->RemoveAction(self);
  });
  center->StartCountDown(5, "k", Record("a"));
  center->JoinCountDown(5, "k", self);  // hears 6 at once and leaves
  engine.Step();
  EXPECT_EQ(heard, (std::vector<std::string>{"self6", "a5"}));

  // The first timer's listener stops the second one in the same walk: it is skipped.
  center->StartCountDown(1, "first", Listener::FromCallable([&](int) { center->StopCountDown("second"); }));
  // Started after "first", so the walk reaches it second, when it has already been stopped.
  center->StartCountDown(1, "second", Record("second"));
  engine.Step();
  EXPECT_EQ(center->Find("second"), nullptr);
  EXPECT_EQ(std::count_if(heard.begin(), heard.end(), [](const std::string& h) { return h.rfind("second", 0) == 0; }),
            0);
}

}  // namespace
}  // namespace Com::Qarn::AppBase
