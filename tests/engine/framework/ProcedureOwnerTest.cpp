/*
 * Exercises the owner of a program's procedures, which runs them as the states of one machine
 * inside a container. Recording procedures write their hooks to a trace, and each may decide
 * during an update to move on to the next. The order of use is Configure with a list and an
 * entrance type, then Launch with a container, after which the container's Update drives
 * everything. Calls out of that order, or with an unusable configuration, are expected to log an
 * error and change nothing.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/framework/FsmContainer.h"
#include "engine/framework/ProcedureOwner.h"
#include "engine/log/FloatText.h"
#include "tests/engine/framework/FsmTestSupport.h"

namespace engine::fsmtest {
namespace {

using Trace = std::vector<std::string>;

// A procedure that records its hooks and moves on when `next` says so.
class RecordingProcedure : public ProcedureBase {
 public:
  RecordingProcedure(std::string name, Trace& trace) : name_(std::move(name)), trace_(trace) {}
  // Called after the update has been recorded, so the update line comes before the leave line of a
  // change made here. Left empty, the procedure stays current.
  std::function<void(ProcedureFsm&)> next;

 protected:
  void OnInit(ProcedureFsm&) override { trace_.push_back(name_ + ".init"); }
  void OnEnter(ProcedureFsm&) override { trace_.push_back(name_ + ".enter"); }
  void OnUpdate(ProcedureFsm& fsm, float elapse, float realElapse) override {
    trace_.push_back(name_ + ".update " + FloatText(elapse) + " " + FloatText(realElapse));
    if (next) next(fsm);
  }
  void OnLeave(ProcedureFsm&, bool isShutdown) override {
    trace_.push_back(name_ + (isShutdown ? ".leave shutdown" : ".leave"));
  }
  void OnDestroy(ProcedureFsm&) override { trace_.push_back(name_ + ".destroy"); }

  // Lets the actions set in derived constructors ask for a change by naming only the target type.
  template <class S>
  void Go(ProcedureFsm& fsm) {
    ChangeState<S>(fsm);
  }

 private:
  std::string name_;
  Trace& trace_;
};

// Launch names Preload, and Preload names Main, before those classes are defined.
class Main;
class Preload;
class Launch : public RecordingProcedure {
 public:
  // Keeps a reference to the flag and reads it anew at each update, so a test can flip it between
  // two updates. The flag must outlive the procedure.
  Launch(Trace& t, const bool& ready) : RecordingProcedure("Launch", t) {
    next = [this, &ready](ProcedureFsm& fsm) {
      if (ready) Go<Preload>(fsm);
    };
  }
};
class Preload : public RecordingProcedure {
 public:
  explicit Preload(Trace& t) : RecordingProcedure("Preload", t) {
    // Moves on at its first update without any condition.
    next = [this](ProcedureFsm& fsm) { Go<Main>(fsm); };
  }
};
class Main : public RecordingProcedure {
 public:
  explicit Main(Trace& t) : RecordingProcedure("Main", t) {}
};
// Left out of the list on purpose, to ask for a procedure that was not configured.
class Unlisted : public RecordingProcedure {
 public:
  explicit Unlisted(Trace& t) : RecordingProcedure("Unlisted", t) {}
};

// Filled with push_back because unique_ptrs cannot be copied out of an initializer list. The order
// here is the order of the init hooks.
std::vector<std::unique_ptr<ProcedureBase>> ThreeProcedures(Trace& trace, const bool& ready) {
  std::vector<std::unique_ptr<ProcedureBase>> list;
  list.push_back(std::make_unique<Launch>(trace, ready));
  list.push_back(std::make_unique<Preload>(trace));
  list.push_back(std::make_unique<Main>(trace));
  return list;
}

TEST(ProcedureOwnerTest, InitialisesAllThenEntersTheEntranceAndChangesOnUpdate) {
  LogCapture logs;
  // The trace and the flag are declared before the container and the owner, so they outlive the
  // procedures that refer to them.
  Trace trace;
  bool ready = false;
  fsm::FsmContainer fsms;
  ProcedureOwner procedures;
  procedures.Configure(ThreeProcedures(trace, ready), typeid(Launch));
  EXPECT_TRUE(trace.empty());  // nothing runs before the launch
  EXPECT_EQ(procedures.CurrentProcedure(), nullptr);

  ASSERT_TRUE(procedures.Launch(fsms));
  EXPECT_EQ(procedures.CurrentProcedure(), procedures.GetProcedure<Launch>());
  // The flag is still false, so Launch records its update and stays.
  fsms.Update(0.5f, 1.f);
  ready = true;
  // Launch updates, is left and Preload is entered, all in this one call. Preload gets its first
  // update only in the next one.
  fsms.Update(0.5f, 1.f);
  EXPECT_EQ(procedures.CurrentProcedure(), procedures.GetProcedure<Preload>());
  fsms.Update(0.f, 1.f);
  fsms.Update(0.f, 1.f);

  // Four Update calls give four update lines: two for Launch, one for Preload and one for Main. A
  // procedure entered during an update is not updated again in the same call.
  const Trace expected = {"Launch.init",       "Preload.init",  "Main.init",          "Launch.enter",
                          "Launch.update 0.5 1", "Launch.update 0.5 1", "Launch.leave", "Preload.enter",
                          "Preload.update 0 1",  "Preload.leave",     "Main.enter",         "Main.update 0 1"};
  EXPECT_EQ(trace, expected);
  EXPECT_EQ(procedures.CurrentProcedure(), procedures.GetProcedure<Main>());
  EXPECT_FALSE(procedures.HasProcedure<Unlisted>());
  EXPECT_TRUE(fsms.HasFsm<ProcedureOwner>(ProcedureOwner::kMachineName));
  EXPECT_EQ(logs.Sink().Count(LogLevel::Error), 0);
}

// The entrance is chosen by type and not by position: all three are initialised in list order,
// then only Main is entered.
TEST(ProcedureOwnerTest, EntranceNeedNotBeFirst) {
  Trace trace;
  bool ready = false;
  fsm::FsmContainer fsms;
  ProcedureOwner procedures;
  procedures.Configure(ThreeProcedures(trace, ready), typeid(Main));
  ASSERT_TRUE(procedures.Launch(fsms));
  EXPECT_EQ(trace, (Trace{"Launch.init", "Preload.init", "Main.init", "Main.enter"}));
}

// Launches that build nothing.
struct BadLaunchCase {
  const char* name;
  // Brings the owner into the state from which the tested Launch must fail.
  std::function<void(ProcedureOwner&, fsm::FsmContainer&, Trace&, const bool&)> setup;
  std::size_t machines;  // machines in the container afterwards
  friend void PrintTo(const BadLaunchCase& c, std::ostream* os) { *os << c.name; }
};

class ProcedureBadLaunchTest : public ::testing::TestWithParam<BadLaunchCase> {};

// A refused Launch returns false, logs exactly one error, runs no hook and leaves the container's
// machines as they were.
TEST_P(ProcedureBadLaunchTest, LogsAnErrorAndBuildsNothing) {
  LogCapture logs;
  Trace trace;
  bool ready = false;
  fsm::FsmContainer fsms;
  ProcedureOwner procedures;
  GetParam().setup(procedures, fsms, trace, ready);
  // The set-up may itself have launched and recorded hooks. Clearing trace and log here ties the
  // checks below to the second Launch alone.
  trace.clear();
  logs.Sink().Clear();
  EXPECT_FALSE(procedures.Launch(fsms));
  EXPECT_TRUE(trace.empty());
  EXPECT_EQ(logs.Sink().Count(LogLevel::Error), 1);
  EXPECT_EQ(fsms.Count(), GetParam().machines);
}

// LaunchedTwice is the one case that ends with a machine in the container: the first Launch, made
// in its set-up, succeeded and its machine stays.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProcedureBadLaunchTest,
    ::testing::Values(BadLaunchCase{"NotConfigured", [](auto&, auto&, Trace&, const bool&) {}, 0},
                      BadLaunchCase{"EntranceNotListed",
                                    [](ProcedureOwner& p, auto&, Trace& tr, const bool& r) {
                                      p.Configure(ThreeProcedures(tr, r), typeid(Unlisted));
                                    },
                                    0},
                      BadLaunchCase{"EmptyList",
                                    [](ProcedureOwner& p, auto&, Trace&, const bool&) {
                                      p.Configure({}, typeid(Launch));
                                    },
                                    0},
                      BadLaunchCase{"LaunchedTwice",
                                    [](ProcedureOwner& p, fsm::FsmContainer& f, Trace& tr, const bool& r) {
                                      p.Configure(ThreeProcedures(tr, r), typeid(Launch));
                                      p.Launch(f);
                                    },
                                    1}),
    [](const ::testing::TestParamInfo<BadLaunchCase>& p) { return std::string(p.param.name); });

// The second Configure names another entrance, Main, so a wrongly accepted call could show in the
// current procedure. It is refused with one error, and Launch stays current.
TEST(ProcedureOwnerTest, ConfigureAfterLaunchIsRefused) {
  LogCapture logs;
  Trace trace;
  bool ready = false;
  fsm::FsmContainer fsms;
  ProcedureOwner procedures;
  procedures.Configure(ThreeProcedures(trace, ready), typeid(Launch));
  procedures.Launch(fsms);
  procedures.Configure(ThreeProcedures(trace, ready), typeid(Main));
  EXPECT_EQ(logs.Sink().Count(LogLevel::Error), 1);
  EXPECT_EQ(procedures.CurrentProcedure(), procedures.GetProcedure<Launch>());
}

}  // namespace
}  // namespace engine::fsmtest
