/*
 * Runs framework components inside a test engine and checks what happens in which frame. Modules
 * enter a registry when they wake and are found there by type. State machines created through
 * FsmComponent are updated each frame, and procedures run on top of them as a machine of their
 * own. States and procedures write their hooks into a shared trace, so most tests step the engine
 * and compare that trace, above all for the order of shutdown, destroy hooks and freeing.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/test/TestEngine.h"
#include "tests/engine/framework/FsmTestSupport.h"

namespace engine::fsmtest {
namespace {

using Trace = std::vector<std::string>;

class ModuleA : public FrameworkComponent {};
class ModuleADerived : public ModuleA {};
// Looks itself up straight after the base Wake, so registration must be complete when that call
// returns. An override that left out the base call would not be registered in time.
class ModuleB : public FrameworkComponent {
 public:
  bool sawItselfInWake = false;

 protected:
  void Wake() override {
    FrameworkComponent::Wake();
    sawItselfInWake = Registry::Get<ModuleB>().Get() == this;
  }
};

// The registry: exact type first, else the first registered that is a T; first live one wins.
TEST(RegistryTest, FindsByExactTypeThenByBaseAndKeepsTheFirstLiveOne) {
  test::TestEngine engine;
  Ref<SceneObject> root = engine.Create("Framework");
  auto& derived = root->AddComponent<ModuleADerived>();
  EXPECT_EQ(Registry::Get<ModuleA>().Get(), &derived);  // no exact ModuleA yet
  auto& exact = root->AddComponent<ModuleA>();
  EXPECT_EQ(Registry::Get<ModuleA>().Get(), &exact);
  EXPECT_EQ(Registry::Get<ModuleADerived>().Get(), &derived);
  EXPECT_EQ(Registry::Get<FrameworkComponent>().Get(), &derived);  // first registered
  EXPECT_FALSE(Registry::Get<ModuleB>());

  auto& b = root->AddComponent<ModuleB>();
  EXPECT_TRUE(b.sawItselfInWake);

  Ref<SceneObject> other = engine.Create("Second");
  // An exact ModuleA is already live, so this one is refused with one error and the earlier
  // component keeps its place.
  other->AddComponent<ModuleA>();
  EXPECT_EQ(Registry::Get<ModuleA>().Get(), &exact);
  EXPECT_EQ(engine.Logs().Count(LogLevel::Error), 1);

  // Destroy takes effect during the next Step. The lookup then falls back to the derived module
  // instead of promoting the refused one. A ModuleA added after that finds the exact place free
  // and takes it.
  Destroy(exact);
  engine.Step();
  EXPECT_EQ(Registry::Get<ModuleA>().Get(), &derived);  // the refused one stays unregistered
  auto& later = other->AddComponent<ModuleA>();
  EXPECT_EQ(Registry::Get<ModuleA>().Get(), &later);
}

// An owner that is an engine object; test states record into its trace.
class UnitProbe : public Behaviour {
 public:
  std::vector<std::string> trace;
  std::string tag;
};

// Runs a callback in LateUpdate, which falls after the machines' update and before the destroy
// pass, so a test can look at the state in between.
class Probe : public Behaviour {
 public:
  std::function<void()> late;

 protected:
  void LateUpdate() override {
    if (late) late();
  }
};

// Records its destructor as well, which tells the moment the memory goes from the earlier
// OnDestroy hook. The trace is borrowed and must outlive the state; null records nothing.
template <class O>
struct FreedState : Recorder<O> {
  FreedState() : Recorder<O>("F") {}
  ~FreedState() override {
    if (trace) trace->push_back("F.freed");
  }
  Trace* trace = nullptr;
};

class FsmComponentTest : public ::testing::Test {
 protected:
  FsmComponentTest() : engine(MakeOptions()) {
    root = engine.Create("Framework");
    fsms = &root->AddComponent<FsmComponent>();
  }
  // Static because it runs in the constructor's initialiser list, before the members exist. The
  // fixed delta of 0.1 makes the times in the traces repeatable.
  static test::Options MakeOptions() {
    test::Options o;
    o.frameDelta = 0.1f;
    return o;
  }
  std::string Frame() const { return "f" + std::to_string(Time::FrameCount()) + " "; }

  // Declared first: the machines' last hooks run when the engine goes.
  Trace trace;
  // A plain object that the engine doesn't track, unlike UnitProbe, so machines on it end through
  // DestroyFsm or with their component.
  Owner owner{trace, ""};
  test::TestEngine engine;
  Ref<SceneObject> root;
  FsmComponent* fsms = nullptr;
};

// The first number is the scaled delta, the second the real one. A scale of 0.5 gives 0.05 beside
// 0.1, and at scale 0 the machine is still updated, with 0 and 0.1.
TEST_F(FsmComponentTest, UpdatesWithScaledAndRealFrameDelta) {
  StateList<Owner> list;
  Add<StateA>(list);
  fsm::FsmRef<Owner> ref = fsms->CreateFsm("m", owner, std::move(list));
  ref->Start<StateA<Owner>>();
  EXPECT_EQ(Registry::Get<FsmComponent>().Get(), fsms);
  trace.clear();
  engine.Step();
  Time::SetScale(0.5f);
  engine.Step();
  Time::SetScale(0.f);
  engine.Step();
  EXPECT_EQ(trace, (Trace{"A.update 0.1 0.1", "A.update 0.05 0.1", "A.update 0 0.1"}));
}

TEST_F(FsmComponentTest, DestroyedMachineIsFreedInTheEndOfFrameDestroyPass) {
  StateList<Owner> list;
  // Raw pointers taken before the list is moved stay usable, since the move hands over ownership
  // and leaves the states where they are.
  auto* a = Add<StateA>(list);
  auto* f = Add<FreedState>(list);
  f->trace = &trace;
  fsm::FsmRef<Owner> ref = fsms->CreateFsm("m", owner, std::move(list));
  // Destroys the machine from inside its own update, so the state running this callback must not
  // be freed before the update has returned.
  a->onUpdate = [&](fsm::Fsm<Owner>&) { fsms->DestroyFsm(ref); };
  ref->Start<StateA<Owner>>();
  Probe& probe = root->AddComponent<Probe>();
  probe.late = [&] { trace.push_back("late: " + std::to_string(fsms->Machines().DestroyedCount()) + " waiting"); };
  trace.clear();
  engine.Step();
  // The leave and destroy hooks run at once during the update. LateUpdate still counts one machine
  // waiting, and F is freed after that, in the destroy pass.
  EXPECT_EQ(trace, (Trace{"A.update 0.1 0.1", "A.leave shutdown", "A.destroy", "F.destroy", "late: 1 waiting",
                          "F.freed"}));
  EXPECT_EQ(fsms->Machines().DestroyedCount(), 0u);
}

TEST_F(FsmComponentTest, MachineOfAnObjectGoesInItsOwnersDestroyPass) {
  Ref<SceneObject> unitObject = engine.Create("Unit");
  UnitProbe& unit = unitObject->AddComponent<UnitProbe>();
  StateList<UnitProbe> list;
  class UnitState : public fsm::FsmState<UnitProbe> {
   public:
    explicit UnitState(Trace& t) : trace_(t) {}

   protected:
    void OnUpdate(fsm::Fsm<UnitProbe>& m, float, float) override {
      trace_.push_back("update, owner alive " + std::to_string(m.GetOwner().IsAlive()));
    }
    void OnLeave(fsm::Fsm<UnitProbe>&, bool isShutdown) override {
      trace_.push_back(isShutdown ? "leave shutdown" : "leave");
    }
    void OnDestroy(fsm::Fsm<UnitProbe>&) override { trace_.push_back("destroy"); }

   private:
    Trace& trace_;
  };
  list.push_back(std::make_unique<UnitState>(trace));
  fsm::FsmRef<UnitProbe> ref = fsms->CreateFsm("UnitViewState1", unit, std::move(list));
  ref->Start<UnitState>();
  engine.Step();
  // Marks the owner alone. The FsmComponent isn't marked, so it still updates the machine in the
  // next Step, which explains the second update with a living owner before the shutdown.
  Destroy(*unitObject);
  engine.Step();  // alive until this frame's destroy pass
  EXPECT_EQ(trace, (Trace{"update, owner alive 1", "update, owner alive 1", "leave shutdown", "destroy"}));
  EXPECT_FALSE(ref.IsAlive());
  EXPECT_FALSE(fsms->HasFsm<UnitProbe>("UnitViewState1"));
  // Owner and machine go in the same destroy pass, so nothing is left waiting for a later frame.
  EXPECT_EQ(fsms->Machines().DestroyedCount(), 0u);
  EXPECT_THROW(ref->Name(), MissingObjectError);
}

// The last hooks run within DestroyImmediate, without waiting for a frame, and the handle is dead
// right after it. The machine itself is still held, counted as 1, until the next Step frees it.
TEST_F(FsmComponentTest, ImmediateDestroyOfTheOwnerEndsItsMachineAtOnce) {
  Ref<SceneObject> unitObject = engine.Create("Unit");
  UnitProbe& unit = unitObject->AddComponent<UnitProbe>();
  StateList<UnitProbe> list;
  Add<StateA>(list);
  fsm::FsmRef<UnitProbe> ref = fsms->CreateFsm("UnitViewState2", unit, std::move(list));
  ref->Start<StateA<UnitProbe>>();
  DestroyImmediate(unit);
  EXPECT_EQ(unit.trace, (Trace{"A.init", "A.enter", "A.leave shutdown", "A.destroy"}));  // still addressable this frame
  EXPECT_FALSE(ref.IsAlive());
  EXPECT_EQ(fsms->Machines().DestroyedCount(), 1u);
  engine.Step();
  EXPECT_EQ(fsms->Machines().DestroyedCount(), 0u);
}

TEST_F(FsmComponentTest, MachinesGoWithTheirComponent) {
  StateList<Owner> list;
  Add<StateA>(list);
  fsm::FsmRef<Owner> ref = fsms->CreateFsm("m", owner, std::move(list));
  ref->Start<StateA<Owner>>();
  trace.clear();
  Destroy(*fsms);
  engine.Step();  // a component marked for destroy gets no more updates
  // No update line appears because the component that would make the call is itself marked. Its
  // machines get their last hooks in the same Step.
  EXPECT_EQ(trace, (Trace{"A.leave shutdown", "A.destroy"}));
  EXPECT_FALSE(ref.IsAlive());
  engine.Step();  // the freed component's collect hook is gone
  EXPECT_EQ(engine.Logs().Count(LogLevel::Error), 0);
  EXPECT_EQ(engine.Logs().Count(LogLevel::Exception), 0);
}

// Procedures recording the frame of each hook.
class FrameProcedure : public ProcedureBase {
 public:
  FrameProcedure(std::string name, Trace& trace) : name_(std::move(name)), trace_(trace) {}

 protected:
  void OnInit(ProcedureFsm&) override { Log("init"); }
  void OnEnter(ProcedureFsm&) override { Log("enter"); }
  void OnUpdate(ProcedureFsm&, float elapse, float realElapse) override {
    Log("update " + FloatText(elapse) + " " + FloatText(realElapse));
  }
  void OnLeave(ProcedureFsm&, bool isShutdown) override { Log(isShutdown ? "leave shutdown" : "leave"); }
  void OnDestroy(ProcedureFsm&) override { Log("destroy"); }
  void Log(const std::string& what) {
    trace_.push_back("f" + std::to_string(Time::FrameCount()) + " " + name_ + "." + what);
  }

 private:
  std::string name_;
  Trace& trace_;
};

// Lets a test decide when Launch moves on. It outlives a single test, so a test that uses it has
// to set it back first.
bool g_launchDone = false;
class ProcMain : public FrameProcedure {
 public:
  explicit ProcMain(Trace& t) : FrameProcedure("Main", t) {}
};
class ProcPreload : public FrameProcedure {
 public:
  explicit ProcPreload(Trace& t) : FrameProcedure("Preload", t) {}

 protected:
  void OnUpdate(ProcedureFsm& fsm, float e, float r) override {
    // Records the update before the change of state; ChangeState runs the leave and enter hooks at
    // once, so the other order would put the update after them.
    FrameProcedure::OnUpdate(fsm, e, r);
    ChangeState<ProcMain>(fsm);
  }
};
class ProcLaunch : public FrameProcedure {
 public:
  explicit ProcLaunch(Trace& t) : FrameProcedure("Launch", t) {}

 protected:
  void OnUpdate(ProcedureFsm& fsm, float e, float r) override {
    FrameProcedure::OnUpdate(fsm, e, r);
    if (g_launchDone) ChangeState<ProcPreload>(fsm);
  }
};

// The order of this list is the order in which the machine runs its init hooks and, at the end,
// its destroy hooks.
std::vector<std::unique_ptr<ProcedureBase>> StartUpProcedures(Trace& trace) {
  std::vector<std::unique_ptr<ProcedureBase>> list;
  list.push_back(std::make_unique<ProcLaunch>(trace));
  list.push_back(std::make_unique<ProcPreload>(trace));
  list.push_back(std::make_unique<ProcMain>(trace));
  return list;
}

TEST_F(FsmComponentTest, ProcedureComponentBuildsItsMachineInStartAndRunsItEachFrame) {
  g_launchDone = false;
  auto& procedures = root->AddComponent<ProcedureComponent>();
  // Stores the list and the first procedure; the machine is built in Start, during the first Step,
  // so the trace is still empty here.
  procedures.Configure(StartUpProcedures(trace), typeid(ProcLaunch));
  EXPECT_TRUE(trace.empty());
  engine.Step(2);
  g_launchDone = true;
  engine.Step(3);
  // Launch enters and updates in frame 1. A change of state leaves and enters within one frame,
  // but the new procedure has its first update in the next: Preload enters in frame 3 and updates
  // in frame 4, then Main enters in 4 and updates in 5.
  const Trace expected = {"f1 Launch.init",       "f1 Preload.init",       "f1 Main.init",
                          "f1 Launch.enter",      "f1 Launch.update 0.1 0.1", "f2 Launch.update 0.1 0.1",
                          "f3 Launch.update 0.1 0.1", "f3 Launch.leave",   "f3 Preload.enter",
                          "f4 Preload.update 0.1 0.1", "f4 Preload.leave",  "f4 Main.enter",
                          "f5 Main.update 0.1 0.1"};
  EXPECT_EQ(trace, expected);
  EXPECT_NE(procedures.GetProcedure<ProcMain>(), nullptr);
  EXPECT_EQ(procedures.CurrentProcedure(), procedures.GetProcedure<ProcMain>());
  EXPECT_EQ(Registry::Get<ProcedureComponent>().Get(), &procedures);

  // The machine already exists, so this is refused with one error and the running procedure
  // carries on.
  procedures.Configure(StartUpProcedures(trace), typeid(ProcMain));  // too late
  EXPECT_EQ(engine.Logs().Count(LogLevel::Error), 1);

  trace.clear();
  // The machine is run by the FsmComponent, which isn't marked, so Main gets one more update in
  // frame 6 before the destroy pass shuts it down. The hooks then go in list order, with Main
  // leaving first as the current state.
  Destroy(procedures);
  engine.Step();
  EXPECT_EQ(trace, (Trace{"f6 Main.update 0.1 0.1", "f6 Main.leave shutdown", "f6 Launch.destroy",
                          "f6 Preload.destroy", "f6 Main.destroy"}));
  EXPECT_EQ(fsms->Count(), 0u);
}

// ProcedureComponent takes its machine from the registered FsmComponent. Without one, Start logs
// an error and the current procedure stays null, with no init hook run.
TEST(ProcedureComponentTest, WithoutAnFsmComponentLogsAndBuildsNothing) {
  test::TestEngine engine;
  Trace trace;
  auto& procedures = engine.Create("Framework")->AddComponent<ProcedureComponent>();
  procedures.Configure(StartUpProcedures(trace), typeid(ProcLaunch));
  engine.Step();
  EXPECT_TRUE(trace.empty());
  EXPECT_EQ(procedures.CurrentProcedure(), nullptr);
  EXPECT_TRUE(engine.Logs().ContainsSubstring(LogLevel::Error, "no FsmComponent is registered"));
}

// The same container name is registered in both rounds. The second would be refused if the
// registry had outlived the first engine. The reference is fetched anew each round for the same
// reason.
TEST(DebugOptionsCurrentTest, EachEngineStartsWithAnEmptyRegistry) {
  for (int run = 0; run < 2; ++run) {
    test::TestEngine engine;
    DebugOptions& current = DebugOptions::Instance();
    EXPECT_FALSE(current.IsInitialized());
    EXPECT_TRUE(current.Register("DebugOptions", {}));
    EXPECT_TRUE(current.Initialize());
  }
}

}  // namespace
}  // namespace engine::fsmtest
