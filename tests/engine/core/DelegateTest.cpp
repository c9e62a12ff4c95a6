// Delegates: identity (so that a fresh delegate unsubscribes the one added), weak Object
// receivers; events: order, removal of the last equal entry, snapshots and exceptions.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/test/TestEngine.h"

namespace enginetest {
namespace {

using engine::Delegate;
using engine::Event;

// Each handler appends its letter and its argument to a log that Plain only borrows, so a test can
// read call order and repeats from one vector. The log must outlive the calls.
struct Plain {
  std::vector<std::string>* log = nullptr;
  void OnA(int v) { log->push_back("A" + std::to_string(v)); }
  void OnB(int v) { log->push_back("B" + std::to_string(v)); }
  void OnConst(int v) const { log->push_back("C" + std::to_string(v)); }
};

struct Base {
  virtual ~Base() = default;
  void Hit(int) { ++hits; }
  int hits = 0;
};
struct Left : Base {};
struct Other {
  virtual ~Other() = default;
  int pad = 0;
};
// Other stands first and has a virtual function and a member, so on the usual ABIs the Left part,
// and Base inside it, starts past the Derived address. Converting &d to Left* then changes the
// pointer value, which the equality test needs.
struct Derived : Other, Left {};

class Listener : public engine::Behaviour {
 public:
  int calls = 0;
  void OnEvent(int) { ++calls; }
  int Value() { return 7; }
};

void FreeA(int) {}
void FreeB(int) {}

TEST(DelegateEqualityTest, EqualWhenTheSameMethodOfTheSameReceiver) {
  std::vector<std::string> log;
  Plain p{&log}, q{&log};
  Derived d;
  // Built once and copied into both sides of a row below. A copy of a callable delegate compares
  // equal, while two separate FromCallable calls differ even with the same lambda text.
  auto lambda = Delegate<void(int)>::FromCallable([](int) {});
  struct Case {
    const char* name;
    Delegate<void(int)> a, b;
    bool equal;
  };
  // In the base method row one side starts from &d and the other from a Left*. They must still be
  // equal, so the receiver has to be compared after conversion to the class that declares Hit.
  const std::vector<Case> cases = {
      {"same member", {&p, &Plain::OnA}, {&p, &Plain::OnA}, true},
      {"other receiver", {&p, &Plain::OnA}, {&q, &Plain::OnA}, false},
      {"other method", {&p, &Plain::OnA}, {&p, &Plain::OnB}, false},
      {"const method", {&p, &Plain::OnConst}, {&p, &Plain::OnConst}, true},
      {"base method through a derived pointer", {&d, &Base::Hit}, {static_cast<Left*>(&d), &Base::Hit}, true},
      {"function", {&FreeA}, {&FreeA}, true},
      {"other function", {&FreeA}, {&FreeB}, false},
      {"callable copy", lambda, lambda, true},
      {"callables made apart", Delegate<void(int)>::FromCallable([](int) {}),
       Delegate<void(int)>::FromCallable([](int) {}), false},
      {"member and function", {&p, &Plain::OnA}, {&FreeA}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.a == c.b, c.equal) << c.name;
}

TEST(DelegateLifetimeTest, ADestroyedObjectReceiverIsNotCalledAndGivesTheDefault) {
  engine::test::TestEngine engine;
  engine::Ref<engine::SceneObject> o = engine.Create("L");
  Listener& l = o->AddComponent<Listener>();
  Delegate<void(int)> call(&l, &Listener::OnEvent);
  Delegate<int()> value(&l, &Listener::Value);
  call(1);
  EXPECT_EQ(value(), 7);
  EXPECT_EQ(l.calls, 1);
  // Made while the receiver lives, then compared with call after the destroy, to show that
  // equality doesn't depend on the receiver being alive.
  const Delegate<void(int)> fresh(&l, &Listener::OnEvent);
  engine::DestroyImmediate(*o);
  EXPECT_FALSE(call.IsAlive());
  call(2);
  // Reads the component after its immediate destroy, so the test relies on the storage outlasting
  // that call. The count stays 1 because call(2) was dropped.
  EXPECT_EQ(l.calls, 1);
  // With its receiver gone the delegate gives int's default, 0, where the live call gave 7.
  EXPECT_EQ(value(), 0);
  EXPECT_TRUE(call == fresh) << "identity by instance id survives the receiver";
}

TEST(EventTest, InvokesInOrderAndRemovesTheLastEqualEntry) {
  std::vector<std::string> log;
  Plain p{&log};
  Event<int> e;
  e.Add({&p, &Plain::OnA});
  e.Add({&p, &Plain::OnB});
  e.Add({&p, &Plain::OnA});
  e.Invoke(1);
  EXPECT_EQ(log, (std::vector<std::string>{"A1", "B1", "A1"}));
  // The argument is a new delegate, matched by equality. From A, B, A the last A goes, leaving A,
  // B; removing the first would make the next log B2, A2.
  EXPECT_TRUE(e.Remove({&p, &Plain::OnA}));
  log.clear();
  e.Invoke(2);
  EXPECT_EQ(log, (std::vector<std::string>{"A2", "B2"}));
  // OnConst was never added, so there is nothing to match and Remove reports false.
  EXPECT_FALSE(e.Remove({&p, &Plain::OnConst}));
  e.Clear();
  EXPECT_TRUE(e.Empty());
}

TEST(EventTest, InvokeRunsOverASnapshotAndTheFirstExceptionPropagates) {
  std::vector<std::string> log;
  Event<> e;
  Delegate<void()> second = Delegate<void()>::FromCallable([&] { log.push_back("second"); });
  // Changes the event from inside its own Invoke. The running call still reaches second, though it
  // was just removed, and doesn't reach the listener just added, so the log is first, second.
  e.Add(Delegate<void()>::FromCallable([&] {
    log.push_back("first");
    e.Remove(second);
    e.Add(Delegate<void()>::FromCallable([&] { log.push_back("added"); }));
  }));
  e.Add(second);
  e.Invoke();
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));

  Event<> failing;
  log.clear();
  // The exception must leave Invoke at once, so the listener behind it is not called and the log
  // stays empty.
  failing.Add(Delegate<void()>::FromCallable([] { throw std::runtime_error("boom"); }));
  failing.Add(Delegate<void()>::FromCallable([&] { log.push_back("after"); }));
  EXPECT_THROW(failing.Invoke(), std::runtime_error);
  EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace enginetest
