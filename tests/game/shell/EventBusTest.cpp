/*
 * Checks how an event bus delivers typed messages, mostly through a fixture that owns one bus, a
 * log capture and two recorders writing into a common trace. A typical test subscribes recorder
 * methods, publishes, and compares the trace with the expected call order. Tests that need other
 * message classes, payloads or exceptions use lambdas with counters instead. The cases cover
 * handler identity, subscription changes made while a publish is running, exceptions thrown by
 * handlers, the limit on nested publishes, and entries that stay after their handlers are gone.
 */
#include "game/shell/EventBus.h"

#include <gtest/gtest.h>

#include "engine/test/LogCapture.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log/Debug.h"

namespace {

struct Ping {
  int value = 0;
};
struct Pong {};
struct BaseMsg {
  virtual ~BaseMsg() = default;
};
struct DerivedMsg : BaseMsg {};

using engine::test::LogCapture;

// A subscriber that records "<name>.<method>" for each call into a shared trace.
struct Recorder {
  std::string name;
  // Not owned: it points at the fixture's vector, so entries of both recorders land in one list
  // and their relative order can be compared.
  std::vector<std::string>* trace;
  std::function<void()> onA;  // extra work done inside A

  // The entry is written before onA runs, so whatever a nested publish records comes after the
  // entry of the call that started it.
  void A(const Ping&) {
    trace->push_back(name + ".A");
    if (onA) onA();
  }
  void B(const Ping&) { trace->push_back(name + ".B"); }
  void Const(const Ping&) const { trace->push_back(name + ".C"); }
};

using PingHandler = EventBus::EventHandler<Ping>;

class EventBusTest : public ::testing::Test {
 protected:
  // Clears the trace first, so the result holds the calls of this one publish. A handler that
  // publishes from inside has to use bus.Publish directly, because calling this helper there would
  // erase the outer publish's entries.
  std::vector<std::string> Publish() {
    trace.clear();
    bus.Publish(Ping{});
    return trace;
  }

  // As the first member it is built before the bus and destroyed after it, so it exists for the
  // bus's whole life.
  LogCapture log;
  EventBus bus;
  std::vector<std::string> trace;
  // The empty third member means that A only records until a test assigns onA.
  Recorder x{"x", &trace, {}};
  Recorder y{"y", &trace, {}};
};

using Trace = std::vector<std::string>;

TEST_F(EventBusTest, HandlersOfExactlyThePublishedClassRunInSubscriptionOrder) {
  int baseCalls = 0, derivedCalls = 0, pongCalls = 0;
  bus.Subscribe<BaseMsg>(EventBus::EventHandler<BaseMsg>::FromCallable([&](const BaseMsg&) { ++baseCalls; }));
  bus.Subscribe<DerivedMsg>(
      EventBus::EventHandler<DerivedMsg>::FromCallable([&](const DerivedMsg&) { ++derivedCalls; }));
  bus.Subscribe<Pong>(EventBus::EventHandler<Pong>::FromCallable([&](const Pong&) { ++pongCalls; }));
  // The order y.B, x.A, y.A matches neither a sort by receiver or method nor the reverse of the
  // subscriptions, so the trace expected below can only come from subscription order.
  bus.Subscribe<Ping>({&y, &Recorder::B});
  bus.Subscribe<Ping>({&x, &Recorder::A});
  // No class is named here: it is deduced from the parameter of Recorder::A, and the handler joins
  // the same Ping list as the two above.
  bus.Subscribe(&y, &Recorder::A);

  bus.Publish(DerivedMsg{});
  EXPECT_EQ(baseCalls, 0) << "a derived message must not reach base handlers";
  EXPECT_EQ(derivedCalls, 1);
  bus.Publish(BaseMsg{});
  EXPECT_EQ(baseCalls, 1);
  EXPECT_EQ(derivedCalls, 1);
  const DerivedMsg derived;
  bus.Publish<BaseMsg>(derived);  // the class named at the publish site decides
  EXPECT_EQ(baseCalls, 2);
  EXPECT_EQ(derivedCalls, 1);

  EXPECT_EQ(Publish(), (Trace{"y.B", "x.A", "y.A"}));
  EXPECT_EQ(pongCalls, 0);
  EXPECT_EQ(bus.EventsInCall(), 0);
}

TEST_F(EventBusTest, PublishWithoutSubscribersDoesNothing) {
  bus.Publish(Pong{});
  EXPECT_EQ(bus.EventsInCall(), 0);
  EXPECT_FALSE(bus.HasEvent<Pong>());
  // Publishing must not register the class as a side effect, so there is still no entry for Pong.
  EXPECT_EQ(bus.EventCount(), 0);
  EXPECT_TRUE(log.Sink().Entries().empty());
}

// Unsubscribing compares handlers by receiver and method, and removes the last equal entry only.
struct IdentityCase {
  const char* name;
  // Factories instead of finished handlers, because the recorders belong to the fixture and do not
  // exist yet when the case table is built. Each call also makes a new handler object, so a match
  // cannot rest on the object itself.
  std::vector<PingHandler (*)(Recorder&, Recorder&)> subscribed;
  PingHandler (*removed)(Recorder&, Recorder&);
  // Trace of one publish made after the removal.
  Trace expected;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case name instead of
// the raw bytes of the struct.
void PrintTo(const IdentityCase& c, std::ostream* os) { *os << c.name; }

PingHandler XA(Recorder& x, Recorder&) { return {&x, &Recorder::A}; }
PingHandler XB(Recorder& x, Recorder&) { return {&x, &Recorder::B}; }
PingHandler YA(Recorder&, Recorder& y) { return {&y, &Recorder::A}; }
PingHandler XConst(Recorder& x, Recorder&) { return {&x, &Recorder::Const}; }
// Gives a null handler; the unused parameters only make it fit the factory signature.
PingHandler None(Recorder&, Recorder&) { return {}; }

// WithParamInterface adds the parameter to a fixture that already derives from Test, so the bus
// and the recorders are reused.
class EventBusIdentityTest : public EventBusTest, public ::testing::WithParamInterface<IdentityCase> {};

TEST_P(EventBusIdentityTest, UnsubscribeRemovesTheLastEqualHandler) {
  const IdentityCase& c = GetParam();
  for (auto make : c.subscribed) bus.Subscribe<Ping>(make(x, y));
  bus.Unsubscribe<Ping>(c.removed(x, y), false);  // a fresh handler object each time
  EXPECT_EQ(Publish(), c.expected);
}

// LastOccurrenceGoes is the case that fixes which duplicate is removed: from x.A, x.B, x.A the
// last one goes and x.A, x.B stays, while removing the first would leave x.B, x.A.
// DuplicatesWithoutRemoval removes a handler that was not subscribed, so both copies of x.A still
// run.
INSTANTIATE_TEST_SUITE_P(
    Cases, EventBusIdentityTest,
    ::testing::Values(
        IdentityCase{"SameReceiverAndMethod", {XA, YA}, XA, {"y.A"}},
        IdentityCase{"OtherReceiverSameMethod", {XA}, YA, {"x.A"}},
        IdentityCase{"SameReceiverOtherMethod", {XA}, XB, {"x.A"}},
        IdentityCase{"ConstMethod", {XConst, XA}, XConst, {"x.A"}},
        IdentityCase{"DuplicateRunsTwiceOneRemovalLeavesOne", {XA, XA}, XA, {"x.A"}},
        IdentityCase{"LastOccurrenceGoes", {XA, XB, XA}, XA, {"x.A", "x.B"}},
        IdentityCase{"NullHandlerIgnored", {XA}, None, {"x.A"}},
        IdentityCase{"NotSubscribedIgnored", {XB, YA}, XA, {"x.B", "y.A"}},
        IdentityCase{"DuplicatesWithoutRemoval", {XA, XA, YA}, XConst, {"x.A", "x.A", "y.A"}}),
    [](const ::testing::TestParamInfo<IdentityCase>& p) { return std::string(p.param.name); });

struct BaseReceiver {
  virtual ~BaseReceiver() = default;
  int calls = 0;
  void On(const Ping&) { ++calls; }
};
struct OtherBase {
  virtual ~OtherBase() = default;
  int other = 0;
};
// OtherBase comes first and has data of its own, so the BaseReceiver part lies at a different
// address than the whole object. A handler that compared the receiver pointers as they were passed
// in would see two different receivers.
struct DerivedReceiver : OtherBase, BaseReceiver {};

TEST_F(EventBusTest, HandlerBoundThroughADerivedPointerEqualsOneBoundThroughTheBase) {
  DerivedReceiver d;
  BaseReceiver* asBase = &d;
  // On is inherited, so &DerivedReceiver::On already has the type of a pointer to a BaseReceiver
  // member. The removal below therefore names the same method, and only the receiver pointer
  // differs in type and address.
  bus.Subscribe<Ping>({&d, &DerivedReceiver::On});
  bus.Publish(Ping{});
  EXPECT_EQ(d.calls, 1);
  bus.Unsubscribe<Ping>({asBase, &BaseReceiver::On}, false);
  bus.Publish(Ping{});
  EXPECT_EQ(d.calls, 1);
  EXPECT_FALSE(bus.HasEvent<Ping>());
}

TEST_F(EventBusTest, FunctionAndCallableHandlers) {
  // Static because the lambda below must convert to a plain function pointer and so cannot capture
  // a local. The value would survive a repeated run in the same process, hence the reset on the
  // next line.
  static int functionCalls = 0;
  functionCalls = 0;
  void (*fn)(const Ping&) = [](const Ping& p) { functionCalls += p.value; };
  int callableCalls = 0;
  // Kept in a variable because a later Unsubscribe needs a copy of this same handler.
  auto callable = PingHandler::FromCallable([&](const Ping& p) { callableCalls += p.value; });
  bus.Subscribe<Ping>(fn);
  bus.Subscribe<Ping>(callable);
  // The factor 100 tells the two callables apart in one sum: the first publish adds 1 + 100 = 101,
  // and the second, with callable removed, adds only 100 and gives 201.
  bus.Subscribe<Ping>(PingHandler::FromCallable([&](const Ping& p) { callableCalls += 100 * p.value; }));
  bus.Publish(Ping{1});
  EXPECT_EQ(functionCalls, 1);
  EXPECT_EQ(callableCalls, 101);

  bus.Unsubscribe<Ping>(PingHandler::FromCallable([&](const Ping&) {}), false);  // equal only to copies
  bus.Unsubscribe<Ping>(fn, false);
  bus.Unsubscribe<Ping>(callable, false);
  bus.Publish(Ping{1});
  EXPECT_EQ(functionCalls, 1);
  EXPECT_EQ(callableCalls, 201);
  EXPECT_EQ(bus.HandlerCount<Ping>(), 1);
}

TEST_F(EventBusTest, ChangesDuringAPublishApplyFromTheNextPublish) {
  // x.A unsubscribes y.B (later in the list), subscribes y.A and unsubscribes itself.
  x.onA = [&] {
    bus.Unsubscribe<Ping>({&y, &Recorder::B}, false);
    bus.Subscribe<Ping>({&y, &Recorder::A});
    bus.Unsubscribe<Ping>({&x, &Recorder::A}, false);
  };
  bus.Subscribe<Ping>({&x, &Recorder::A});
  bus.Subscribe<Ping>({&y, &Recorder::B});
  // The first publish works through the list as it stood when it began, so y.B still runs and the
  // new y.A does not. After it the list holds y.A alone, and with x.A gone the changes are not
  // made a second time.
  EXPECT_EQ(Publish(), (Trace{"x.A", "y.B"}));
  EXPECT_EQ(Publish(), (Trace{"y.A"}));
}

TEST_F(EventBusTest, ClearingEverythingDuringAPublishLetsTheRunningPublishFinish) {
  // This drops the entry whose handlers are being called at that moment, so the running publish
  // has to keep its list alive by itself; otherwise y.B could not follow.
  x.onA = [&] { bus.UnsubscribeAndClearAllEvents(); };
  bus.Subscribe<Ping>({&x, &Recorder::A});
  bus.Subscribe<Ping>({&y, &Recorder::B});
  EXPECT_EQ(Publish(), (Trace{"x.A", "y.B"}));
  EXPECT_EQ(bus.EventCount(), 0);
  EXPECT_EQ(Publish(), Trace{});
}

TEST_F(EventBusTest, NestedPublishSeesChangesMadeBeforeIt) {
  // The outer publish keeps its list; a nested publish starts from the list of its own moment.
  int depth = 0;
  x.onA = [&] {
    // Ends the recursion: the nested publish calls x.A again, and without this check it would
    // publish once more at each level until the depth limit.
    if (++depth > 1) return;
    bus.Unsubscribe<Ping>({&y, &Recorder::B}, false);
    bus.Publish(Ping{});
  };
  bus.Subscribe<Ping>({&x, &Recorder::A});
  bus.Subscribe<Ping>({&y, &Recorder::B});
  // The first x.A belongs to the outer publish, the second to the nested one, whose list no longer
  // has y.B. The final y.B comes from the outer list, which was taken before the removal.
  EXPECT_EQ(Publish(), (Trace{"x.A", "x.A", "y.B"}));
}

TEST_F(EventBusTest, ThrowingHandlerIsLoggedAndEndsOnlyThatPublish) {
  int a = 0, c = 0;
  bool throwNow = true;
  // The counters a and c sit on either side of the throwing handler, so they show that handlers
  // before it have run and those after it are skipped.
  bus.Subscribe<Ping>(PingHandler::FromCallable([&](const Ping&) { ++a; }));
  bus.Subscribe<Ping>(PingHandler::FromCallable([&](const Ping&) {
    if (throwNow) throw std::runtime_error("handler failed");
  }));
  bus.Subscribe<Ping>(PingHandler::FromCallable([&](const Ping&) { ++c; }));

  EXPECT_NO_THROW(bus.Publish(Ping{}));
  EXPECT_EQ(a, 1);
  EXPECT_EQ(c, 0);
  EXPECT_TRUE(log.Sink().Contains(engine::LogLevel::Exception, "handler failed"));
  // The depth counter must come down on the exception path too, or each failure would use up one
  // level of the nesting limit for good.
  EXPECT_EQ(bus.EventsInCall(), 0);

  bus.Publish(Ping{});  // the next publish calls all three again
  EXPECT_EQ(a, 2);
  EXPECT_EQ(c, 0);
  throwNow = false;
  bus.Publish(Ping{});
  EXPECT_EQ(a, 3);
  EXPECT_EQ(c, 1);
  // Two of the three publishes threw, and each left one entry.
  EXPECT_EQ(log.Sink().Count(engine::LogLevel::Exception), 2);
}

TEST_F(EventBusTest, ExceptionInANestedPublishStaysInThatPublish) {
  // An int does not derive from std::exception, so catching only that type would let this one
  // escape into the Ping handler and "after nested" would be missing.
  bus.Subscribe<Pong>(EventBus::EventHandler<Pong>::FromCallable([](const Pong&) { throw 42; }));
  x.onA = [&] {
    bus.Publish(Pong{});
    trace.push_back("after nested");
  };
  bus.Subscribe<Ping>({&x, &Recorder::A});
  bus.Subscribe<Ping>({&y, &Recorder::B});
  EXPECT_EQ(Publish(), (Trace{"x.A", "after nested", "y.B"}));
  EXPECT_EQ(log.Sink().Count(engine::LogLevel::Exception), 1);
  EXPECT_EQ(bus.EventsInCall(), 0);
}

TEST_F(EventBusTest, AtMostFiveNestedPublishesRunAndTheSixthIsDroppedSilently) {
  std::vector<std::string> events;
  int calls = 0;
  // Each call publishes the next number without a stop condition, so only the bus's limit ends the
  // recursion.
  bus.Subscribe<Ping>(PingHandler::FromCallable([&](const Ping& p) {
    ++calls;
    events.push_back("enter " + std::to_string(p.value) + " depth " + std::to_string(bus.EventsInCall()));
    bus.Publish(Pong{});  // no handler: does not count towards the depth
    bus.Publish(Ping{p.value + 1});
    events.push_back("leave " + std::to_string(p.value));
  }));
  bus.Publish(Ping{1});
  EXPECT_EQ(calls, EventBus::MaxCallDepth);
  // EventsInCall counts the publish that is running, so the first handler sees 1. Ping 6 is
  // published at depth 5 and dropped, which is why "leave 5" follows "enter 5" directly.
  EXPECT_EQ(events, (Trace{"enter 1 depth 1", "enter 2 depth 2", "enter 3 depth 3", "enter 4 depth 4",
                           "enter 5 depth 5", "leave 5", "leave 4", "leave 3", "leave 2", "leave 1"}));
  EXPECT_EQ(bus.EventsInCall(), 0);
  EXPECT_TRUE(log.Sink().Entries().empty());

  bus.Publish(Ping{1});  // the counter is back at zero: the full depth is available again
  EXPECT_EQ(calls, 2 * EventBus::MaxCallDepth);
}

TEST_F(EventBusTest, DepthLimitCountsPublishesOfEveryClass) {
  int pongs = 0;
  bus.Subscribe<Pong>(EventBus::EventHandler<Pong>::FromCallable([&](const Pong&) { ++pongs; }));
  bus.Subscribe<Ping>(PingHandler::FromCallable([&](const Ping& p) {
    if (p.value < 5) bus.Publish(Ping{p.value + 1});
    if (p.value == 5) bus.Publish(Pong{});  // would be the sixth running publish
  }));
  // Pings 1 to 5 are five running publishes, so the Pong sent from the last one is dropped.
  bus.Publish(Ping{1});
  EXPECT_EQ(pongs, 0);
  // Starting at 2 there are only four running publishes, and the Pong fits in as the fifth.
  bus.Publish(Ping{2});
  EXPECT_EQ(pongs, 1);
}

TEST_F(EventBusTest, KeepEventLeavesAnEmptyEntry) {
  struct Case {
    const char* name;
    bool keepEvent;
    bool all;
  };
  for (const Case& c : {Case{"Unsubscribe", false, false}, Case{"UnsubscribeKeep", true, false},
                        Case{"UnsubscribeAll", false, true}, Case{"UnsubscribeAllKeep", true, true}}) {
    SCOPED_TRACE(c.name);
    bus.Subscribe<Ping>({&x, &Recorder::A});
    // A bystander: removing Ping handlers must leave this entry alone, whatever keepEvent says.
    bus.Subscribe<Pong>(EventBus::EventHandler<Pong>::FromCallable([](const Pong&) {}));
    if (c.all) {
      // A second copy of x.A, so that UnsubscribeAll has more than one handler to remove.
      bus.Subscribe<Ping>({&x, &Recorder::A});
      bus.UnsubscribeAll<Ping>(c.keepEvent);
    } else {
      bus.Unsubscribe<Ping>({&x, &Recorder::A}, c.keepEvent);
    }
    EXPECT_EQ(bus.HasEvent<Ping>(), c.keepEvent);
    EXPECT_EQ(bus.HandlerCount<Ping>(), 0);
    EXPECT_TRUE(bus.HasEvent<Pong>());
    // Publishing to a kept but empty entry calls nothing, and the depth is back at zero
    // afterwards.
    EXPECT_EQ(Publish(), Trace{});
    EXPECT_EQ(bus.EventsInCall(), 0);
    bus.Subscribe<Ping>({&y, &Recorder::B});  // the kept entry takes new handlers
    EXPECT_EQ(Publish(), Trace{"y.B"});
    // All cases use the same bus, so it must be emptied before the next one.
    bus.UnsubscribeAndClearAllEvents();
    EXPECT_EQ(bus.EventCount(), 0);
  }
}

TEST_F(EventBusTest, NullHandlersAreIgnored) {
  bus.Subscribe<Ping>(PingHandler{});
  // A valid method with a null receiver counts as a null handler too.
  bus.Subscribe<Ping>(PingHandler(static_cast<Recorder*>(nullptr), &Recorder::A));
  bus.Subscribe<Ping>(static_cast<void (*)(const Ping&)>(nullptr));
  // Ignoring a null handler includes not creating an entry for its class.
  EXPECT_FALSE(bus.HasEvent<Ping>());
  bus.Unsubscribe<Ping>(PingHandler{}, false);
  // Pong has no entry at this point; removing from it must neither fail nor create one.
  bus.Unsubscribe<Pong>(EventBus::EventHandler<Pong>::FromCallable([](const Pong&) {}), false);
  EXPECT_EQ(bus.EventCount(), 0);
}

TEST_F(EventBusTest, BusesAreIndependent) {
  EventBus other;
  other.Subscribe<Ping>({&y, &Recorder::A});
  bus.Subscribe<Ping>({&x, &Recorder::A});
  EXPECT_EQ(Publish(), Trace{"x.A"});
  bus.UnsubscribeAndClearAllEvents();
  // The next publish goes through other and not through the helper, so the x.A left from before
  // has to be cleared by hand.
  trace.clear();
  other.Publish(Ping{});
  EXPECT_EQ(trace, Trace{"y.A"});
}

}  // namespace
