// The event bus's rules for handler identity and weak receivers, held by engine::Delegate and
// engine::Event themselves (the bus's handlers are delegates).
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/test/TestEngine.h"

namespace enginetest {
namespace {

using engine::Delegate;
using engine::Event;
using Trace = std::vector<std::string>;

struct Ping {
  int value = 0;
};

struct Recorder {
  std::string name;
  Trace* trace;
  void A(const Ping&) { trace->push_back(name + ".A"); }
  void B(const Ping&) { trace->push_back(name + ".B"); }
  void Const(const Ping&) const { trace->push_back(name + ".C"); }
};

using Handler = Delegate<void(const Ping&)>;

Handler XA(Recorder& x, Recorder&) { return {&x, &Recorder::A}; }
Handler XB(Recorder& x, Recorder&) { return {&x, &Recorder::B}; }
Handler YA(Recorder&, Recorder& y) { return {&y, &Recorder::A}; }
Handler XConst(Recorder& x, Recorder&) { return {&x, &Recorder::Const}; }
Handler None(Recorder&, Recorder&) { return {}; }

// Removing compares by receiver and method and takes the last equal entry only.
struct IdentityCase {
  std::string name;
  std::vector<Handler (*)(Recorder&, Recorder&)> added;
  Handler (*removed)(Recorder&, Recorder&);
  bool found;
  Trace expected;
};

void PrintTo(const IdentityCase& c, std::ostream* os) { *os << c.name; }

class DelegateIdentityTest : public ::testing::TestWithParam<IdentityCase> {};

TEST_P(DelegateIdentityTest, RemoveTakesTheLastEqualDelegate) {
  const IdentityCase& c = GetParam();
  Trace trace;
  Recorder x{"x", &trace}, y{"y", &trace};
  Event<const Ping&> event;
  for (auto make : c.added) event.Add(make(x, y));
  EXPECT_EQ(event.Remove(c.removed(x, y)), c.found);  // a fresh delegate each time
  event.Invoke(Ping{});
  EXPECT_EQ(trace, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DelegateIdentityTest,
    ::testing::Values(IdentityCase{"SameReceiverAndMethod", {XA, YA}, XA, true, {"y.A"}},
                      IdentityCase{"OtherReceiverSameMethod", {XA}, YA, false, {"x.A"}},
                      IdentityCase{"SameReceiverOtherMethod", {XA}, XB, false, {"x.A"}},
                      IdentityCase{"ConstMethod", {XConst, XA}, XConst, true, {"x.A"}},
                      IdentityCase{"DuplicateRunsTwiceOneRemovalLeavesOne", {XA, XA}, XA, true, {"x.A"}},
                      IdentityCase{"LastOccurrenceGoes", {XA, XB, XA}, XA, true, {"x.A", "x.B"}},
                      IdentityCase{"EmptyDelegateIgnored", {XA}, None, false, {"x.A"}},
                      IdentityCase{"NotAddedIgnored", {XB, YA}, XA, false, {"x.B", "y.A"}},
                      IdentityCase{"DuplicatesWithoutRemoval", {XA, XA, YA}, XConst, false, {"x.A", "x.A", "y.A"}}),
    [](const auto& p) { return p.param.name; });

struct BaseReceiver {
  virtual ~BaseReceiver() = default;
  int calls = 0;
  void On(const Ping&) { ++calls; }
};
struct OtherBase {
  virtual ~OtherBase() = default;
  int other = 0;
};
struct DerivedReceiver : OtherBase, BaseReceiver {};

TEST(DelegateIdentityRulesTest, BoundThroughADerivedPointerEqualsBoundThroughTheBase) {
  DerivedReceiver d;
  BaseReceiver* asBase = &d;
  const Handler viaDerived(&d, &DerivedReceiver::On);
  EXPECT_TRUE(viaDerived == Handler(asBase, &BaseReceiver::On));
  viaDerived(Ping{});
  EXPECT_EQ(d.calls, 1);
}

TEST(DelegateIdentityRulesTest, FunctionsEqualByFunctionCallablesOnlyTheirCopies) {
  void (*fn)(const Ping&) = [](const Ping&) {};
  auto callable = Handler::FromCallable([](const Ping&) {});
  const Handler copy = callable;
  EXPECT_TRUE(Handler(fn) == Handler(fn));
  EXPECT_TRUE(copy == callable);
  EXPECT_FALSE(Handler::FromCallable([](const Ping&) {}) == callable);
  EXPECT_FALSE(Handler(fn) == callable);
  EXPECT_TRUE(Handler() == Handler(nullptr));
  EXPECT_TRUE(Handler(static_cast<Recorder*>(nullptr), &Recorder::A).IsEmpty());
  EXPECT_TRUE(Handler(static_cast<void (*)(const Ping&)>(nullptr)).IsEmpty());
}

// Calls reach the method a member-pointer call would reach: a virtual one for the receiver's type
// at the call (even when bound while the receiver was still being built), an inherited one on its
// own part of the receiver.
struct Shape {
  Shape() : onDraw(this, &Shape::Draw) {}
  virtual ~Shape() = default;
  virtual void Draw(std::string* out) { *out += "shape"; }
  Delegate<void(std::string*)> onDraw;  // bound while only a Shape existed
};
struct Circle : Shape {
  void Draw(std::string* out) override { *out += "circle"; }
};
struct Padding {
  virtual ~Padding() = default;
  std::string pad = "pad";
};
struct Named {
  std::string name = "named";
  void Name(std::string* out) { *out += name; }
};
struct Widget : Padding, Named {
  std::string own = "widget";
  void Own(std::string* out) { *out += own; }
};

TEST(DelegateCallTest, CallsReachWhatAMemberPointerCallReaches) {
  Circle circle;
  Widget widget;
  void (Widget::*adjusted)(std::string*) = &Named::Name;  // needs the Named part of the widget
  struct Case {
    const char* name;
    Delegate<void(std::string*)> delegate;
    std::string expected;
  };
  std::vector<Case> cases = {
      {"VirtualThroughTheBase", {static_cast<Shape*>(&circle), &Shape::Draw}, "circle"},
      {"VirtualBoundDuringConstruction", circle.onDraw, "circle"},
      {"PlainMethod", {&widget, &Widget::Own}, "widget"},
      {"InheritedFromASecondBase", {&widget, &Named::Name}, "named"},
  };
#ifndef __SANITIZE_ADDRESS__
  // GCC's vptr check misreads any member-pointer call that adjusts the receiver (a plain
  // (p->*pm)() too), so this case runs in the builds without sanitizers.
  cases.push_back({"AdjustedMemberPointer", {&widget, adjusted}, "named"});
#else
  (void)adjusted;
#endif
  for (const Case& c : cases) {
    std::string out;
    c.delegate(&out);
    EXPECT_EQ(out, c.expected) << c.name;
  }
}

class Listener : public engine::Behaviour {
 public:
  std::vector<int>* seen = nullptr;
  void OnPing(const Ping& p) { seen->push_back(p.value); }
};

TEST(DelegateWeakReceiverTest, ADestroyedReceiverIsNotCalledEvenLaterInTheSameInvoke) {
  engine::test::TestEngine engine;
  auto a = engine.Create("A");
  auto b = engine.Create("B");
  Listener& la = a->AddComponent<Listener>();
  Listener& lb = b->AddComponent<Listener>();
  std::vector<int> seenA, seenB;
  la.seen = &seenA;
  lb.seen = &seenB;
  Event<const Ping&> event;
  event.Add(Handler::FromCallable([&](const Ping& p) {
    if (p.value == 2) engine::DestroyImmediate(*b);  // kills a later receiver of this invoke
  }));
  event.Add({&la, &Listener::OnPing});
  event.Add({&lb, &Listener::OnPing});
  const Handler toB(&lb, &Listener::OnPing);
  event.Invoke(Ping{1});
  event.Invoke(Ping{2});
  event.Invoke(Ping{3});
  EXPECT_EQ(seenA, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(seenB, (std::vector<int>{1}));
  EXPECT_FALSE(toB.IsAlive());
  EXPECT_TRUE(static_cast<bool>(toB)) << "still bound";

  engine.Step(1);  // b's memory is gone now
  toB(Ping{4});    // no call into freed memory
  EXPECT_EQ(event.Count(), 3u);
  event.Add({&la, &Listener::OnPing});
  EXPECT_EQ(event.Count(), 3u) << "the dead entry is dropped on the next add";
  EXPECT_TRUE(event.Remove(toB) == false);
  event.Invoke(Ping{5});
  EXPECT_EQ(seenA, (std::vector<int>{1, 2, 3, 5, 5}));
}

}  // namespace
}  // namespace enginetest
