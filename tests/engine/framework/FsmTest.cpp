/*
 * Drives state machines through their container and judges them by what they leave behind: a trace
 * of hook calls, the current state, the container's counts and the logged errors. A test usually
 * fills a state list, plugs actions into the raw state pointers, moves the list into CreateFsm,
 * then starts and steers the machine through the returned handle. The recording states write to
 * the trace through their owner, so trace and owner have to outlive the container or be released
 * from it first. Hooks run inside the call that causes them, which is why expected traces read as
 * nested calls. Tests that care only about later steps clear the trace after the set-up.
 */
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <ostream>
#include <string>
#include <typeindex>
#include <variant>
#include <vector>

#include "engine/core/MissingObjectError.h"
#include "engine/framework/FsmContainer.h"
#include "tests/engine/framework/FsmTestSupport.h"

namespace engine::fsmtest {
namespace {

using Trace = std::vector<std::string>;
using Machine = fsm::Fsm<Owner>;

// Members go in reverse order of declaration: the container first, whose shutdown still runs leave
// and destroy hooks that write into `trace` through the owners. A test's own locals are gone by
// then, so an action plugged into onLeave or onDestroy must not hold references to them if its
// machine is still alive when the test body ends.
class FsmTest : public ::testing::Test {
 protected:
  // An owner recording into `trace` with a tag; it outlives the container.
  Owner& MakeOwner(std::string tag) { return owners.emplace_back(Owner{trace, std::move(tag)}); }

  LogCapture logs;
  Trace trace;
  Owner owner{trace, ""};
  // A deque, because emplace_back leaves references to earlier elements valid. The tests keep
  // several Owner& from MakeOwner at once, and machines refer to them too; a growing vector would
  // move the elements away.
  std::deque<Owner> owners;
  fsm::FsmContainer fsms;  // last: its machines' hooks still find their owners when it goes
};

TEST_F(FsmTest, RecordsInitEnterUpdateLeaveAndDestroyInOrder) {
  StateList<Owner> list;
  auto* a = Add<StateA>(list);
  auto* b = Add<StateB>(list);
  auto* c = Add<StateC>(list);
  int updates = 0;
  // The first update only counts and the second changes to B, so the trace shows two A.update
  // lines with A.leave and B.enter right after the second one, inside the same Update.
  a->onUpdate = [&](Machine& m) {
    if (++updates == 2) a->Change<StateB<Owner>>(m);
  };
  std::vector<CancellationRegistration> watches;
  for (Recorder<Owner>* s : std::vector<Recorder<Owner>*>{a, b, c}) {
    // Copied into the callback by value, since the loop variable is gone when the token fires.
    std::string name = s->StateName();
    watches.push_back(s->LifetimeToken().Register([this, name] { trace.push_back(name + ".cancelled"); }));
  }

  // The list is moved, but the states sit on the heap behind unique_ptrs, so a, b and c keep
  // pointing at the states the machine now holds.
  fsm::FsmRef<Owner> ref = fsms.CreateFsm("m", owner, std::move(list));
  ASSERT_TRUE(ref.IsAlive());
  fsms.Update(0.25f, 0.5f);  // not started: nothing to update
  ref->Start<StateA<Owner>>();
  fsms.Update(0.25f, 0.5f);
  fsms.Update(0.25f, 0.5f);
  EXPECT_EQ(ref->CurrentState(), b);
  fsms.Update(0.125f, 0.f);
  EXPECT_TRUE(fsms.DestroyFsm(ref));
  // Adds nothing to the trace: the destroyed machine is not updated again.
  fsms.Update(0.25f, 0.5f);

  // The Update before Start leaves no line. At the destroy, the tokens of all three states are
  // cancelled before the first shutdown hook; then only the current state, B, is left, and finally
  // each state is destroyed in list order, whether it was ever entered or not.
  const Trace expected = {"A.init", "B.init", "C.init", "A.enter", "A.update 0.25 0.5", "A.update 0.25 0.5",
                          "A.leave", "B.enter", "B.update 0.125 0", "A.cancelled", "B.cancelled", "C.cancelled",
                          "B.leave shutdown", "A.destroy", "B.destroy", "C.destroy"};
  EXPECT_EQ(trace, expected);
  EXPECT_EQ(logs.Sink().Count(LogLevel::Error), 0);
}

// A change of state made from a hook: what runs, which state is current afterwards.
struct ChangeCase {
  const char* name;
  // Runs before the machine is created, so the actions are in place for every hook. The machine is
  // then started in A.
  std::function<void(StateA<Owner>*, StateB<Owner>*, StateC<Owner>*, Trace&)> setup;
  bool toCurrent;  // change A -> A instead of A -> B
  // Lines from the tested change onwards, closed by the marker "returned" that the test adds
  // itself.
  Trace expected;
  const char* current;
  // Errors logged during the whole test, creation and start included.
  int errors;
  // Found by gtest through argument-dependent lookup, so a failure prints the case name instead of
  // the raw bytes of the struct.
  friend void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }
};

class FsmChangeTest : public ::testing::TestWithParam<ChangeCase> {};

// Creates a machine in state A, makes one change from outside and compares the hooks that ran. The
// trace and the owner are declared before the container, whose destructor runs hooks that still
// write to them.
TEST_P(FsmChangeTest, RunsLeaveThenEnterOnTheCallersStack) {
  const ChangeCase& tc = GetParam();
  LogCapture logs;
  Trace trace;
  Owner owner{trace, ""};
  fsm::FsmContainer fsms;
  StateList<Owner> list;
  auto* a = Add<StateA>(list);
  auto* b = Add<StateB>(list);
  auto* c = Add<StateC>(list);
  tc.setup(a, b, c, trace);
  fsm::FsmRef<Owner> ref = fsms.CreateFsm("m", owner, std::move(list));
  ref->Start<StateA<Owner>>();
  // Drops the three init lines and A.enter, so that the expected traces begin with the change.
  trace.clear();

  if (tc.toCurrent)
    ref->ChangeState<StateA<Owner>>();
  else
    ref->ChangeState<StateB<Owner>>();
  // Marks the point where ChangeState came back. Hooks listed before it ran inside the call; a
  // change put off until later would not show up there.
  trace.push_back("returned");

  EXPECT_EQ(trace, tc.expected);
  // CurrentState gives the general state type, while StateName belongs to Recorder, hence the
  // cast. The assert below ends the test before a null is dereferenced.
  auto* current = dynamic_cast<Recorder<Owner>*>(ref->CurrentState());
  ASSERT_NE(current, nullptr);
  EXPECT_EQ(current->StateName(), tc.current);
  EXPECT_EQ(logs.Sink().Count(LogLevel::Error), tc.errors);
}

INSTANTIATE_TEST_SUITE_P(Cases, FsmChangeTest,
                         ::testing::Values(ChangeCase{.name = "Plain",
                                                      .setup = [](auto*, auto*, auto*, Trace&) {},
                                                      .toCurrent = false,
                                                      .expected = {"A.leave", "B.enter", "returned"},
                                                      .current = "B",
                                                      .errors = 0},
                                           ChangeCase{.name = "ToCurrentReEnters",
                                                      .setup = [](auto*, auto*, auto*, Trace&) {},
                                                      .toCurrent = true,
                                                      .expected = {"A.leave", "A.enter", "returned"},
                                                      .current = "A",
                                                      .errors = 0},
                                           ChangeCase{.name = "InsideEnterRunsNestedAtOnce",
                                                      .setup =
                                                          [](auto*, StateB<Owner>* b, auto*, Trace& tr) {
                                                            // The recorder logs "B.enter" before it calls this
                                                            // action. The nested change then runs B.leave and
                                                            // C.enter to the end, and only after that is the
                                                            // line below added: B's enter hook is still on the
                                                            // stack although C is already current.
                                                            b->onEnter = [b, &tr](Machine& m) {
                                                              b->Change<StateC<Owner>>(m);
                                                              tr.push_back("B.enter after change");
                                                            };
                                                          },
                                                      .toCurrent = false,
                                                      .expected = {"A.leave", "B.enter", "B.leave", "C.enter",
                                                                   "B.enter after change", "returned"},
                                                      .current = "C",
                                                      .errors = 0},
                                           ChangeCase{.name = "InsideLeaveRefused",
                                                      .setup =
                                                          [](StateA<Owner>* a, auto*, auto*, Trace&) {
                                                            // A change asked for while A is being left is
                                                            // refused with one logged error. The outer change
                                                            // carries on to B, and C is never entered.
                                                            a->onLeave = [a](Machine& m, bool) {
                                                              a->Change<StateC<Owner>>(m);
                                                            };
                                                          },
                                                      .toCurrent = false,
                                                      .expected = {"A.leave", "B.enter", "returned"},
                                                      .current = "B",
                                                      .errors = 1}),
                         [](const ::testing::TestParamInfo<ChangeCase>& p) { return std::string(p.param.name); });

// The process-wide observer hears each entry once the state is current, before its enter hook,
// so that a change nested in an enter hook is heard after the state it leaves.
Trace* heard = nullptr;
// A plain function has no captures, so the trace it writes to comes from the file-level pointer;
// entries are dropped while that is null.
void HearEntry(const fsm::FsmBase& machine, std::type_index state) {
  if (heard) heard->push_back("heard " + machine.Name() + " " + fsm::detail::TypeName(state));
}

// Start and ChangeState both report the state they enter. B's enter hook changes on to C at once,
// which gives the nested entry whose place in the order is compared.
TEST_F(FsmTest, EnterObserverHearsEveryEntryBeforeItsHookNestedInOrder) {
  StateList<Owner> list;
  auto* a = Add<StateA>(list);
  auto* b = Add<StateB>(list);
  Add<StateC>(list);
  b->onEnter = [b](Machine& m) { b->Change<StateC<Owner>>(m); };
  (void)a;
  // Both this pointer and the observer outlast the test unless they are reset below. Leaving early
  // between here and the resets, for example through an ASSERT, would let later tests write to a
  // trace that no longer exists.
  heard = &trace;
  fsm::FsmBase::SetEnterObserver(&HearEntry);
  fsm::FsmRef<Owner> ref = fsms.CreateFsm("m", owner, std::move(list));
  trace.clear();
  ref->Start<StateA<Owner>>();
  ref->ChangeState<StateB<Owner>>();
  fsm::FsmBase::SetEnterObserver(nullptr);
  ref->ChangeState<StateA<Owner>>();  // no longer heard
  heard = nullptr;

  // Builds the expected text with the same TypeName helper as the observer, so the test does not
  // depend on how a compiler spells type names.
  const auto name = [](const std::type_info& t) { return "heard m " + fsm::detail::TypeName(t); };
  // Each "heard" line stands before the enter line of its state, and C is heard only after
  // B.leave. The last change, made with the observer removed, adds just C.leave and A.enter.
  const Trace expected = {name(typeid(StateA<Owner>)), "A.enter", "A.leave", name(typeid(StateB<Owner>)), "B.enter",
                          "B.leave", name(typeid(StateC<Owner>)), "C.enter", "C.leave", "A.enter"};
  EXPECT_EQ(trace, expected);
}

// The target state is looked up before anything else happens. A failed Start leaves the machine
// unstarted and free to be started properly; a failed ChangeState does not even leave the current
// state.
TEST_F(FsmTest, MissingStateThrowsBeforeAnyHook) {
  StateList<Owner> list;
  Add<StateA>(list);
  fsm::FsmRef<Owner> ref = fsms.CreateFsm("m", owner, std::move(list));
  EXPECT_THROW(ref->Start<StateMissing<Owner>>(), std::logic_error);
  EXPECT_EQ(ref->CurrentState(), nullptr);
  ref->Start<StateA<Owner>>();
  trace.clear();
  EXPECT_THROW(ref->ChangeState<StateMissing<Owner>>(), std::logic_error);
  EXPECT_TRUE(trace.empty());
  // GetState answers null for a type the machine does not hold, where Start and ChangeState throw.
  EXPECT_NE(ref->GetState<StateA<Owner>>(), nullptr);
  EXPECT_EQ(ref->GetState<StateMissing<Owner>>(), nullptr);
  EXPECT_EQ(ref->CurrentState(), ref->GetState<StateA<Owner>>());
}

// Calls made at the wrong time are logged and ignored, not thrown: the change before the start is
// one error, the second Start the other. B is in the list, so both are refused for their timing
// and not for an unknown state.
TEST_F(FsmTest, StartOnceAndNoChangeBeforeStart) {
  StateList<Owner> list;
  Add<StateA>(list);
  Add<StateB>(list);
  fsm::FsmRef<Owner> ref = fsms.CreateFsm("m", owner, std::move(list));
  trace.clear();
  ref->ChangeState<StateB<Owner>>();
  EXPECT_EQ(ref->CurrentState(), nullptr);
  ref->Start<StateA<Owner>>();
  ref->Start<StateB<Owner>>();
  EXPECT_EQ(trace, (Trace{"A.enter"}));
  EXPECT_EQ(ref->CurrentState(), ref->GetState<StateA<Owner>>());
  EXPECT_EQ(logs.Sink().Count(LogLevel::Error), 2);
}

// Lists and names a machine cannot be made from.
struct BadCreateCase {
  const char* name;
  // A function and not a finished list, because gtest copies its parameters and a vector of
  // unique_ptr cannot be copied.
  std::function<StateList<Owner>()> states;
  // Whether a machine called "m" with the same owner type exists before the attempt.
  bool nameTaken;
  friend void PrintTo(const BadCreateCase& c, std::ostream* os) { *os << c.name; }
};

class FsmBadCreateTest : public ::testing::TestWithParam<BadCreateCase> {};

// Creation is all or nothing: a refused list or name throws, no state gets its init hook and the
// container's count stays as it was.
TEST_P(FsmBadCreateTest, ThrowsLogicErrorAndRunsNoHook) {
  Trace trace;
  Owner owner{trace, ""};
  fsm::FsmContainer fsms;
  if (GetParam().nameTaken) {
    StateList<Owner> first;
    Add<StateA>(first);
    fsms.CreateFsm("m", owner, std::move(first));
  }
  // Removes the A.init of the machine that holds the name, so any line found later must come from
  // the refused creation.
  trace.clear();
  EXPECT_THROW(fsms.CreateFsm("m", owner, GetParam().states()), std::logic_error);
  EXPECT_TRUE(trace.empty());
  EXPECT_EQ(fsms.Count(), GetParam().nameTaken ? 1u : 0u);
}

// Each case breaks one rule only. The list under DuplicateName is valid by itself, so there it is
// the taken name that causes the throw.
INSTANTIATE_TEST_SUITE_P(Cases, FsmBadCreateTest,
                         ::testing::Values(BadCreateCase{"DuplicateName",
                                                         [] {
                                                           StateList<Owner> l;
                                                           Add<StateA>(l);
                                                           return l;
                                                         },
                                                         true},
                                           BadCreateCase{"EmptyList", [] { return StateList<Owner>{}; }, false},
                                           BadCreateCase{"NullState",
                                                         [] {
                                                           StateList<Owner> l;
                                                           Add<StateA>(l);
                                                           // The null follows a good state, so the empty trace
                                                           // shows that the whole list is checked before the
                                                           // first init hook runs.
                                                           l.push_back(nullptr);
                                                           return l;
                                                         },
                                                         false},
                                           BadCreateCase{"TwoStatesOfOneType",
                                                         [] {
                                                           // Start, ChangeState and GetState pick a state by
                                                           // its type, so a second StateA could not be told
                                                           // from the first. The two are kept apart by B, so a
                                                           // check of neighbours alone would not find them.
                                                           StateList<Owner> l;
                                                           Add<StateA>(l);
                                                           Add<StateB>(l);
                                                           Add<StateA>(l);
                                                           return l;
                                                         },
                                                         false}),
                         [](const ::testing::TestParamInfo<BadCreateCase>& p) {
                           return std::string(p.param.name);
                         });

// The same name may be used once for each owner type, and GetFsm finds the machine by type and
// name together.
TEST_F(FsmTest, NamesAreKeyedByOwnerTypeAndFreedAtDestroy) {
  // Declared before `other`, whose destructor cancels its lifetime and so shuts down its machine
  // while the fixture's container is still there; the hooks of that shutdown write here.
  std::vector<std::string> otherTrace;
  WatchedOwner other{otherTrace, ""};
  StateList<Owner> list;
  auto* a = Add<StateA>(list);
  fsm::FsmRef<Owner> first = fsms.CreateFsm("m", owner, std::move(list));
  StateList<WatchedOwner> otherList;
  Add<StateA>(otherList);
  fsm::FsmRef<WatchedOwner> sameNameOtherOwner = fsms.CreateFsm("m", other, std::move(otherList));
  EXPECT_TRUE(sameNameOtherOwner.IsAlive());
  EXPECT_EQ(fsms.GetFsm<Owner>("m"), first);
  EXPECT_EQ(fsms.GetFsm<WatchedOwner>("m"), sameNameOtherOwner);

  // The shutdown hook of the old machine already finds the name free.
  fsm::FsmRef<Owner> replacement;
  // Runs inside DestroyFsm(first) below. CreateFsm throws on a taken name, so the replacement can
  // only be made if "m" was released before the destroy hooks.
  a->onDestroy = [&](Machine&) {
    StateList<Owner> next;
    Add<StateB>(next);
    replacement = fsms.CreateFsm("m", owner, std::move(next));
  };
  first->Start<StateA<Owner>>();
  fsms.DestroyFsm(first);
  ASSERT_TRUE(replacement.IsAlive());
  EXPECT_EQ(fsms.GetFsm<Owner>("m"), replacement);
  EXPECT_FALSE(fsms.GetFsm<Owner>("m") == first);
  // Two live machines, the replacement and the one of the other owner type. The old one is counted
  // apart until it is collected.
  EXPECT_EQ(fsms.Count(), 2u);
  EXPECT_EQ(fsms.DestroyedCount(), 1u);
}

// The machine is destroyed three calls deep: Update runs A's update, that changes to Dead, and
// Dead's enter hook destroys the machine. Each of these calls still has to return through the
// machine and its states, so destroying runs the shutdown hooks at once but leaves the memory for
// CollectDestroyed.
TEST_F(FsmTest, DestroyedFromItsOwnEnterFinishesTheCallsSafely) {
  StateList<Owner> list;
  auto* a = Add<StateA>(list);
  auto* dead = Add<StateDead>(list);
  fsm::FsmRef<Owner> ref = fsms.CreateFsm("m", owner, std::move(list));
  // Stored so that the reads after the destroy have something to lose: "k" then reads as empty,
  // and neither SetData nor RemoveData acts on it.
  ref->SetData("k", 3);
  a->onUpdate = [&](Machine& m) {
    a->Change<StateDead<Owner>>(m);
    trace.push_back("A.update after change");
    EXPECT_TRUE(m.IsDestroyed());
  };
  // `m` stays usable as an object here. It reports itself destroyed, has no current state, states
  // or data, and ignores changes without logging an error, but it still gives its owner.
  dead->onEnter = [&](Machine& m) {
    EXPECT_TRUE(fsms.DestroyFsm(ref));
    // Calls through the hook's machine after the destroy do nothing.
    m.ChangeState<StateA<Owner>>();
    m.SetData("k", 5);
    trace.push_back("Dead.enter after destroy");
    EXPECT_TRUE(m.IsDestroyed());
    EXPECT_EQ(m.CurrentState(), nullptr);
    EXPECT_EQ(m.GetState<StateA<Owner>>(), nullptr);
    EXPECT_EQ(m.GetData<int>("k"), std::nullopt);
    EXPECT_FALSE(m.HasData("k"));
    EXPECT_FALSE(m.RemoveData("k"));
    EXPECT_EQ(&m.GetOwner(), &owner);
  };
  ref->Start<StateA<Owner>>();
  trace.clear();

  fsms.Update(0.5f, 0.5f);

  // The shutdown lines come from within DestroyFsm, before the enter hook's own line; A's update
  // finishes last because it is the outermost hook.
  const Trace expected = {"A.update 0.5 0.5",        "A.leave",   "Dead.enter",
                          "Dead.leave shutdown",     "A.destroy", "Dead.destroy",
                          "Dead.enter after destroy", "A.update after change"};
  EXPECT_EQ(trace, expected);
  // A handle to a destroyed machine differs from one never set: IsSet stays true, while IsAlive is
  // false, Get gives null and access through the arrow throws. Destroying it again only returns
  // false.
  EXPECT_FALSE(ref.IsAlive());
  EXPECT_TRUE(ref.IsSet());
  EXPECT_EQ(ref.Get(), nullptr);
  EXPECT_TRUE(ref == nullptr);
  EXPECT_THROW(ref->Name(), MissingObjectError);
  EXPECT_FALSE(fsms.DestroyFsm(ref));
  EXPECT_FALSE(fsms.HasFsm<Owner>("m"));
  EXPECT_EQ(fsms.Count(), 0u);
  // The first call frees the one machine waiting, the second finds nothing left.
  EXPECT_EQ(fsms.CollectDestroyed(), 1u);
  EXPECT_EQ(fsms.CollectDestroyed(), 0u);
  EXPECT_EQ(logs.Sink().Count(LogLevel::Error), 0);
}

// The set of machines to visit is fixed when Update begins. Machines destroyed during the walk are
// skipped, and one created during it waits for the next Update.
TEST_F(FsmTest, UpdateWalksASnapshotInCreationOrder) {
  Owner &o1 = MakeOwner("m1:"), &o2 = MakeOwner("m2:"), &o3 = MakeOwner("m3:"), &o4 = MakeOwner("m4:");
  // Creates and starts a machine with the single state A and returns its handle with the raw
  // state, so that an action can be added later.
  auto make = [&](const char* name, Owner& o) {
    StateList<Owner> list;
    auto* a = Add<StateA>(list);
    fsm::FsmRef<Owner> ref = fsms.CreateFsm(name, o, std::move(list));
    ref->Start<StateA<Owner>>();
    return std::make_pair(ref, a);
  };
  auto [m1, a1] = make("m1", o1);
  auto [m2, a2] = make("m2", o2);
  auto [m3, a3] = make("m3", o3);
  fsm::FsmRef<Owner> m4;
  // A value the call is not expected to return, so that the 0 checked below proves m3's hook ran
  // and collected nothing.
  std::size_t collectedDuringWalk = 99;
  // This closure belongs to a state of m1, the very machine it destroys, so that state must not be
  // freed before the closure returns.
  a1->onUpdate = [&](Machine&) {
    fsms.DestroyFsm(m1);  // itself
    fsms.DestroyFsm(m2);  // later in the walk
    m4 = make("m4", o4).first;
  };
  // Tries to free the two destroyed machines while the walk is still going on; the container
  // refuses by collecting none.
  a3->onUpdate = [&](Machine&) { collectedDuringWalk = fsms.CollectDestroyed(); };
  trace.clear();

  fsms.Update(0.1f, 0.2f);
  EXPECT_EQ(collectedDuringWalk, 0u);
  EXPECT_EQ(fsms.DestroyedCount(), 2u);
  fsms.Update(0.1f, 0.2f);

  // First walk: m1 updates, shuts down itself and m2, and creates m4; m2 gets no update, and m3
  // still has its turn. m4 shows init and enter but no update until the second walk, which visits
  // m3 and then m4.
  const Trace expected = {"m1:A.update 0.1 0.2", "m1:A.leave shutdown", "m1:A.destroy", "m2:A.leave shutdown",
                          "m2:A.destroy",        "m4:A.init",           "m4:A.enter",   "m3:A.update 0.1 0.2",
                          "m3:A.update 0.1 0.2", "m4:A.update 0.1 0.2"};
  EXPECT_EQ(trace, expected);
  EXPECT_EQ(fsms.CollectDestroyed(), 2u);
  EXPECT_TRUE(m3.IsAlive());
  EXPECT_TRUE(m4.IsAlive());
}

// An exception thrown by a hook stops at its own machine. It is logged under the Exception level,
// and m2 is still updated in the same Update.
TEST_F(FsmTest, ExceptionInOneMachineIsLoggedAndTheWalkGoesOn) {
  Owner &o1 = MakeOwner("m1:"), &o2 = MakeOwner("m2:");
  StateList<Owner> l1, l2;
  // The recorder writes its line before calling the action, so m1's update appears in the trace
  // although it throws.
  Add<StateA>(l1)->onUpdate = [](Machine&) { throw std::runtime_error("boom"); };
  Add<StateA>(l2);
  fsms.CreateFsm("m1", o1, std::move(l1))->Start<StateA<Owner>>();
  fsms.CreateFsm("m2", o2, std::move(l2))->Start<StateA<Owner>>();
  trace.clear();
  fsms.Update(1.f, 1.f);
  EXPECT_EQ(trace, (Trace{"m1:A.update 1 1", "m2:A.update 1 1"}));
  EXPECT_TRUE(logs.Sink().ContainsSubstring(LogLevel::Exception, "boom"));
}

TEST_F(FsmTest, OwnerLifetimeDestroysItsMachine) {
  WatchedOwner watched{trace, ""};
  StateList<WatchedOwner> list;
  Add<StateA>(list);
  fsm::FsmRef<WatchedOwner> ref = fsms.CreateFsm("unit", watched, std::move(list));
  ref->Start<StateA<WatchedOwner>>();
  trace.clear();
  // The shutdown happens inside Cancel: the hooks have run and the name is free when it returns.
  watched.lifetime.Cancel();
  EXPECT_EQ(trace, (Trace{"A.leave shutdown", "A.destroy"}));
  EXPECT_FALSE(ref.IsAlive());
  EXPECT_FALSE(fsms.HasFsm<WatchedOwner>("unit"));

  // An owner already gone gets no machine and no hook runs.
  trace.clear();
  StateList<WatchedOwner> again;
  Add<StateA>(again);
  // An owner whose token is already cancelled is answered with an unset handle and one logged
  // error, not with an exception as for a bad list. The empty trace shows that not even init ran.
  fsm::FsmRef<WatchedOwner> none = fsms.CreateFsm("unit", watched, std::move(again));
  EXPECT_FALSE(none.IsSet());
  EXPECT_TRUE(trace.empty());
  EXPECT_EQ(logs.Sink().Count(LogLevel::Error), 1);
}

// Destroying a machine must also end its registration with the owner's token, because the owner
// may live longer. Collecting first frees the machine, so a callback left behind would act on
// freed memory.
TEST_F(FsmTest, DestroyedMachineNoLongerWatchesItsOwner) {
  WatchedOwner watched{trace, ""};
  StateList<WatchedOwner> list;
  Add<StateA>(list);
  fsm::FsmRef<WatchedOwner> ref = fsms.CreateFsm("unit", watched, std::move(list));
  fsms.DestroyFsm(ref);
  fsms.CollectDestroyed();
  trace.clear();
  watched.lifetime.Cancel();  // must not reach the freed machine
  EXPECT_TRUE(trace.empty());
}

// The container lives in an inner block so that the trace can be read after its destructor has
// run.
TEST(FsmContainerTest, DestroysEveryMachineInCreationOrderWhenItGoes) {
  Trace trace;
  Owner o1{trace, "m1:"}, o2{trace, "m2:"};
  {
    fsm::FsmContainer fsms;
    StateList<Owner> l1, l2;
    Add<StateA>(l1);
    Add<StateB>(l1);
    Add<StateA>(l2);
    fsms.CreateFsm("m1", o1, std::move(l1))->Start<StateB<Owner>>();
    fsms.CreateFsm("m2", o2, std::move(l2));
    trace.clear();
  }
  // m1 is shut down completely before m2. Only B, the current state of m1, is left; m2 was never
  // started, so it has no leave line, yet its state still gets its destroy hook.
  EXPECT_EQ(trace, (Trace{"m1:B.leave shutdown", "m1:A.destroy", "m1:B.destroy", "m2:A.destroy"}));
}

// Questions to an unset handle are answered with false or null, and only dereferencing throws. The
// container accepts such a handle in DestroyFsm and reports that nothing was destroyed.
TEST(FsmRefTest, UnsetHandleIsNotAliveAndThrowsOnAccess) {
  fsm::FsmRef<Owner> unset;
  EXPECT_FALSE(unset.IsSet());
  EXPECT_FALSE(unset.IsAlive());
  EXPECT_EQ(unset.Get(), nullptr);
  EXPECT_THROW(*unset, MissingObjectError);
  fsm::FsmContainer fsms;
  EXPECT_FALSE(fsms.DestroyFsm(unset));
}

// Named data: a value of each kind reads back as that kind only.
TEST_F(FsmTest, DataRoundTripsEachKindAndOtherKindsReadEmpty) {
  StateList<Owner> list;
  Add<StateA>(list);
  Add<StateB>(list);
  fsm::FsmRef<Owner> ref = fsms.CreateFsm("m", owner, std::move(list));
  // One value for each kind that `check` asks for below, so every read meets one match and five
  // mismatches.
  const std::vector<std::pair<std::string, fsm::FsmValue>> cases = {
      {"BackToLobby", true},
      {"Count", -7},
      {"Ratio", 0.1f},
      {"Text", std::string("胜利")},
      {"UnitRunHexNode", Vector2(3.f, -2.f)},
      {"Pos", Vector3(1.f, 2.5f, -3.f)},
  };
  // The visit unpacks the variant, so SetData is called with the plain type of the value and not
  // with the variant.
  for (const auto& [key, value] : cases) std::visit([&, &k = key](const auto& v) { ref->SetData(k, v); }, value);
  ref->Start<StateA<Owner>>();
  ref->ChangeState<StateB<Owner>>();  // data survives changes of state

  for (const auto& [key, value] : cases) {
    SCOPED_TRACE(key);
    EXPECT_TRUE(ref->HasData(key));
    // Only the type of `kind` matters; its value is ignored. For "Count", which holds the int -7,
    // check(int{}) expects -7, while check(bool{}) and check(float{}) expect nothing: a stored
    // value is not converted to another kind.
    auto check = [&, &k = key](auto kind) {
      using V = decltype(kind);
      std::optional<V> got = ref->GetData<V>(k);
      if (const V* want = std::get_if<V>(&value)) {
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(*got, *want);
      } else {
        EXPECT_EQ(got, std::nullopt);
      }
    };
    check(bool{});
    check(int{});
    check(float{});
    check(std::string{});
    check(Vector2{});
    check(Vector3{});
  }

  // A string literal must be stored as text. In C++ a char pointer converts to bool more readily
  // than to std::string, so without care among the overloads it would be kept as true.
  ref->SetData("Literal", "GameQuit");
  EXPECT_EQ(ref->GetData<std::string>("Literal"), std::optional<std::string>("GameQuit"));
  ref->SetData("Count", false);  // another kind replaces the value
  EXPECT_EQ(ref->GetData<int>("Count"), std::nullopt);
  EXPECT_EQ(ref->GetData<bool>("Count"), std::optional<bool>(false));

  // A key never set reads as empty, and removal reports whether there was something to remove:
  // true once, then false.
  EXPECT_EQ(ref->GetData<bool>("GameResult"), std::nullopt);
  EXPECT_FALSE(ref->HasData("GameResult"));
  EXPECT_TRUE(ref->RemoveData("BackToLobby"));
  EXPECT_FALSE(ref->RemoveData("BackToLobby"));
  EXPECT_EQ(ref->GetData<bool>("BackToLobby"), std::nullopt);
}

}  // namespace
}  // namespace engine::fsmtest
