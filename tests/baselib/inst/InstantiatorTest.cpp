/*
 * Tests asynchronous creation of scene objects from templates named by address. A request that
 * finds no pooled instance waits in a queue until Process starts it, limited by a count or by a
 * time budget per call; it then loads the template, clones it and completes its task. Recycle
 * returns instances to a pool that later requests draw on first, and Close cancels what is still
 * waiting. The last test runs the same cycle through a static facade, where each engine step
 * processes the queue.
 */
#include "baselib/inst/Instantiator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "baselib/inst/InstInstance.h"
#include "tests/baselib/support/InstFixtures.h"

namespace baselibtest {
namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Task;
using Qarn::Inst::Instantiator;

class InstantiatorTest : public InstTest {
 protected:
  InstantiatorTest() { Template("u"); }
  // The facade's instance is static and would carry over into the next test; this body runs before
  // the base fixture is torn down.
  ~InstantiatorTest() override { Qarn::Inst::InstInstance::instance.reset(); }

  // Hides the base fixture's Make, which creates scene objects and is reached as InstTest::Make
  // below. The handler captures this fixture, so the instantiator must not outlive it.
  std::unique_ptr<Instantiator> Make(int peakLoad) {
    auto inst = std::make_unique<Instantiator>(peakLoad, pipeline);
    inst->onAssetLoaded.Add(engine::Delegate<void(std::string, Ref<SceneObject>)>::FromCallable(
        [this](std::string address, Ref<SceneObject> clone) {
          loaded.push_back(address);
          EXPECT_EQ(clone->Name(), address);
          // Moves the clock on by 0.2 s per clone, which lets a test use up the time budget in
          // known steps.
          if (slowClones) engine.Clock().AdvanceMicros(200'000);
        }));
    return inst;
  }
  static int Done(const std::vector<Task<Ref<SceneObject>>>& tasks) {
    int n = 0;
    for (const auto& t : tasks) n += t.IsCompleted();
    return n;
  }
  // A recycled instance of "u", pooled and inactive.
  Ref<SceneObject> Pooled(Instantiator& inst) {
    auto made = inst.Instantiate<SceneObject>("u");
    inst.Process();
    Ref<SceneObject> o = made.Result();
    inst.Recycle(o);
    return o;
  }

  std::vector<std::string> loaded;
  bool slowClones = false;
};

TEST_F(InstantiatorTest, CountModeStartsAtMostPeakLoadPerProcess) {
  auto inst = Make(2);
  std::vector<Task<Ref<SceneObject>>> tasks;
  for (int i = 0; i < 5; ++i) tasks.push_back(inst->Instantiate<SceneObject>("u"));
  EXPECT_EQ(Done(tasks), 0);
  // Five requests at two per call complete as 2, 4 and 5, and a further call on the empty queue
  // changes nothing.
  for (int expected : {2, 4, 5, 5}) {
    inst->Process();
    EXPECT_EQ(Done(tasks), expected);
  }
  EXPECT_EQ(loaded.size(), 5u);
  EXPECT_EQ(pipeline->calls["u"], 1);  // the template loads once
  // Zero and -2 start nothing and leave the request queued, unlike -1, which selects the time
  // budget.
  for (int peakLoad : {0, -2}) {
    auto idle = Make(peakLoad);
    auto t = idle->Instantiate<SceneObject>("u");
    idle->Process();
    EXPECT_FALSE(t.IsCompleted()) << peakLoad;
    EXPECT_EQ(idle->QueueCount(), 1u);
  }
}

TEST_F(InstantiatorTest, TimeBudgetModeStartsRequestsUntilTheBudgetIsSpent) {
  auto inst = Make(-1);
  slowClones = true;  // each clone takes 0.2 s of real time
  std::vector<Task<Ref<SceneObject>>> tasks;
  for (int i = 0; i < 5; ++i) tasks.push_back(inst->Instantiate<SceneObject>("u"));
  inst->Process();
  // The budget is checked before each start, not during a clone, so the third one may overrun it.
  // At 0.6 s the fourth is held back for the next call.
  EXPECT_EQ(Done(tasks), 3);  // started at 0, 0.2 and 0.4 s into the frame
  EXPECT_TRUE(inst->LoadingPopBusy());
  inst->Process();
  EXPECT_EQ(Done(tasks), 5);

  // With a slice of 0 the check fails before the first start, so not even one request runs.
  inst->SetLoadingMaxUpdateTimeSlice(0);
  auto none = inst->Instantiate<SceneObject>("u");
  inst->Process();
  EXPECT_FALSE(none.IsCompleted());
}

TEST_F(InstantiatorTest, PoolHitSkipsTheQueueAndIsPlacedActivatedAndSilent) {
  auto inst = Make(-1);
  auto o = Pooled(*inst);
  loaded.clear();
  auto parent = InstTest::Make("parent");
  // The offset parent tells world from local placement: a position applied as local would end up
  // at (6, 6, 7).
  parent->GetTransform().SetPosition({1, 0, 0});
  inst->Process();  // stamps the frame start: the frame is not busy
  auto rotation = engine::Quaternion::Euler(0, 90, 0);
  auto hit = inst->Instantiate<SceneObject>("u", engine::Vector3{5, 6, 7}, rotation,
                                            Ref<engine::Transform>(&parent->GetTransform()));
  ASSERT_TRUE(hit.IsCompleted());
  EXPECT_EQ(hit.Result(), o);
  EXPECT_TRUE(o->ActiveSelf());
  EXPECT_EQ(o->GetTransform().Parent().Get(), &parent->GetTransform());
  EXPECT_LT(engine::Vector3::Distance(o->GetTransform().Position(), {5, 6, 7}), 1e-4f);
  // A quaternion and its negative describe the same rotation, so the absolute value of the dot
  // product is compared.
  EXPECT_NEAR(std::abs(engine::Quaternion::Dot(o->GetTransform().Rotation(), rotation)), 1.0f, 1e-5f);
  EXPECT_EQ(inst->QueueCount(), 0u);
  // The loaded event belongs to new clones; reusing a pooled instance does not raise it.
  EXPECT_TRUE(loaded.empty());
}

TEST_F(InstantiatorTest, PoolHitInABusyFrameWaitsOneFrame) {
  auto inst = Make(3);  // count mode never stamps the frame start
  auto o = Pooled(*inst);
  engine.Step(5);  // the application has run for more than 0.0625 s
  // Without a stamp the time is counted from the start of the application, so the frame counts as
  // busy.
  ASSERT_TRUE(inst->PopBusy());
  auto hit = inst->Instantiate<SceneObject>("u");
  EXPECT_FALSE(hit.IsCompleted());
  EXPECT_TRUE(o->ActiveSelf());  // placed and activated already
  engine.Step();
  ASSERT_TRUE(hit.IsCompleted());
  EXPECT_EQ(hit.Result(), o);

  // Close cuts the wait short; the instance stays active and unpooled.
  inst->Recycle(o);
  auto cut = inst->Instantiate<SceneObject>("u");
  // The request had already taken the instance out of the pool, and cancelling its wait does not
  // put it back.
  inst->Close();
  engine.Step();
  EXPECT_TRUE(cut.IsCanceled());
  EXPECT_TRUE(o->ActiveSelf());
  EXPECT_FALSE(inst->instPool.Cache().ContainsKey(o.Id()));
}

TEST_F(InstantiatorTest, FixedStepSendsPoolHitsThroughTheQueue) {
  auto inst = Make(1);
  auto o = Pooled(*inst);
  loaded.clear();
  inst->SetFixedStep(true);
  auto t = inst->Instantiate<SceneObject>("u", engine::Vector3{1, 2, 3});
  EXPECT_FALSE(t.IsCompleted());
  // With the fixed step on, a pool hit takes its turn in the queue and completes in Process. It is
  // still the pooled instance, so nothing is cloned.
  EXPECT_EQ(inst->QueueCount(), 1u);
  inst->Process();
  ASSERT_TRUE(t.IsCompleted());
  EXPECT_EQ(t.Result(), o);
  EXPECT_TRUE(o->ActiveSelf());
  EXPECT_EQ(o->GetTransform().Position(), (engine::Vector3{1, 2, 3}));
  EXPECT_TRUE(loaded.empty());
}

TEST_F(InstantiatorTest, CloseCancelsWaitingRequestsAndBumpsTheVersion) {
  auto inst = Make(1);
  std::vector<Task<Ref<SceneObject>>> tasks;
  for (int i = 0; i < 3; ++i) tasks.push_back(inst->Instantiate<SceneObject>("u"));
  inst->Close();
  // Cancellation reaches the tasks at the next engine step, so they are checked after it.
  engine.Step();  // a cancelled wait ends at its next timing
  for (auto& t : tasks) {
    EXPECT_TRUE(t.IsCanceled());
    EXPECT_THROW(t.Result(), engine::OperationCanceled);
  }
  EXPECT_EQ(inst->QueueCount(), 0u);
  // The version goes up by one with Close, and the instantiator stays usable: the request made
  // below completes normally.
  EXPECT_EQ(inst->version(), 1);
  inst->Process();
  EXPECT_TRUE(loaded.empty());

  auto after = inst->Instantiate<SceneObject>("u");
  inst->Process();
  ASSERT_TRUE(after.IsCompleted());
  EXPECT_TRUE(after.Result().IsSet());
}

TEST_F(InstantiatorTest, RequestStartedBeforeCloseMakesNoClone) {
  Template("slow");
  // Holding the template keeps the request pending after Process has started it, so Close falls
  // between the start and the clone.
  pipeline->held = {"slow"};
  auto inst = Make(5);
  auto t = inst->Instantiate<SceneObject>("slow");
  inst->Process();  // started: waiting for its template
  inst->Close();
  // The template arrives after Close, and the request ends as cancelled without making a clone or
  // raising the event.
  pipeline->Release("slow");
  engine.Step();
  EXPECT_TRUE(t.IsCanceled());
  EXPECT_TRUE(loaded.empty());
  EXPECT_FALSE(SceneObject::Find("slow").IsSet());
}

TEST_F(InstantiatorTest, RecycleParksTheInstanceAndTheNextRequestGetsItBack) {
  auto rt = Template("r");
  rt->AddComponent<Recyclable>();
  auto inst = Make(-1);
  auto made = inst->Instantiate<Recyclable>("r");
  inst->Process();
  Ref<Recyclable> r = made.Result();
  ASSERT_TRUE(r.IsSet());
  Ref<SceneObject> o(&r->GetSceneObject());
  EXPECT_EQ(o->Name(), "r");

  inst->Recycle(r);
  EXPECT_EQ(r->recycled, 1);
  EXPECT_FALSE(o->ActiveSelf());
  // A recycled instance is deactivated and also moved far away from the origin.
  EXPECT_EQ(o->GetTransform().Position(), (engine::Vector3{9999, 9999, 9999}));
  // The pool key is the id of the component passed in, not that of its scene object.
  EXPECT_TRUE(inst->instPool.Cache().ContainsKey(r.Id()));  // pooled as the object it was given
  inst->Recycle(r);  // already pooled: not twice
  EXPECT_EQ(inst->instPool.AddressIds().at("r").size(), 1u);

  // Stamps the frame start, so that the pool hit below completes at once instead of waiting a
  // frame.
  inst->Process();
  auto again = inst->Instantiate<SceneObject>("r");
  ASSERT_TRUE(again.IsCompleted());
  EXPECT_EQ(again.Result(), o);
  // The typed pointer selects the overload for lists, which has to accept null.
  std::vector<Ref<SceneObject>>* none = nullptr;
  inst->Recycle(none);
}

TEST_F(InstantiatorTest, ResultsFollowTheAskedTypeAndTheAddressOrder) {
  auto inst = Make(10);
  // One task covers the whole list and keeps a slot per address, so the unknown address leaves a
  // null in the middle.
  auto list = inst->Instantiate<SceneObject>(std::vector<std::string>{"u", "nothing", "u"});
  auto marker = inst->Instantiate<Marker>("u");
  auto other = inst->Instantiate<Other>("u");
  // An empty address completes at once with null, without a call to Process.
  EXPECT_FALSE(inst->Instantiate<SceneObject>("").Result().IsSet());
  inst->Process();
  ASSERT_TRUE(list.IsCompleted());
  auto results = list.Result();
  ASSERT_EQ(results.size(), 3u);
  EXPECT_TRUE(results[0]);
  EXPECT_FALSE(results[1].IsSet());
  EXPECT_TRUE(results[2]);
  EXPECT_NE(results[0], results[2]);
  EXPECT_TRUE(marker.Result().IsSet());
  EXPECT_FALSE(other.Result().IsSet());  // cloned, but without that component
  // Two clones come from the list, and one each from the Marker and Other requests; the unknown
  // address raises no event.
  EXPECT_EQ(loaded.size(), 4u);
}

TEST_F(InstantiatorTest, PreloadReportsWhetherEveryTemplateLoaded) {
  auto inst = Make(1);
  // An empty list counts as fully loaded. Preload does not go through the queue, so its result is
  // there without Process.
  EXPECT_TRUE(inst->Preload<SceneObject>({}, {}).Result());
  EXPECT_TRUE(inst->Preload<SceneObject>({"u"}, {}).Result());
  EXPECT_FALSE(inst->Preload<SceneObject>({"u", "nothing"}, {}).Result());
  EXPECT_TRUE(loaded.empty());  // nothing is cloned

  // Preloaded as a component, the template's component is what the cache keeps.
  Template("p");
  EXPECT_TRUE(inst->Preload<Marker>({"p"}, {}).Result());
  auto t = inst->Instantiate<SceneObject>("p");
  inst->Process();
  ASSERT_TRUE(t.IsCompleted());
  EXPECT_FALSE(t.Result().IsSet());
  // The request used the template already in the cache and did not load it again.
  EXPECT_EQ(pipeline->calls["p"], 1);
}

TEST_F(InstantiatorTest, FailingLoadedHandlerFailsTheCallersWait) {
  auto inst = Make(1);
  inst->onAssetLoaded.Add(engine::Delegate<void(std::string, Ref<SceneObject>)>::FromCallable(
      [](std::string, Ref<SceneObject>) { throw std::runtime_error("handler failed"); }));
  auto t = inst->Instantiate<SceneObject>("u");
  inst->Process();
  // The handler runs as part of the request, so its exception is stored in the task and rethrown
  // by Result, while Process itself returns normally.
  ASSERT_TRUE(t.IsFaulted());
  EXPECT_THROW(t.Result(), std::runtime_error);
}

TEST_F(InstantiatorTest, FacadeDrivesTheQueueEveryFrame) {
  // Init creates the scene object that carries the driver component; the limit of 1 makes each
  // engine step complete one request.
  Qarn::Inst::InstInstance::Init(1, pipeline);
  auto driver = SceneObject::Find("InstInstance");
  ASSERT_TRUE(driver);
  EXPECT_TRUE(driver->GetComponent<Qarn::Inst::InstInstance>());
  auto a = Qarn::Inst::InstInstance::Instantiate<SceneObject>(std::string("u"));
  auto b = Qarn::Inst::InstInstance::Instantiate<SceneObject>(std::string("u"), engine::Vector3{0, 1, 0});
  engine.Step();
  EXPECT_TRUE(a.IsCompleted());
  EXPECT_FALSE(b.IsCompleted());
  engine.Step();
  EXPECT_TRUE(b.IsCompleted());

  engine::Scenes::Register("Next", 1, [] {});
  engine.LoadSceneNow("Next");
  EXPECT_TRUE(driver);  // kept across scene loads
  auto c = Qarn::Inst::InstInstance::Instantiate<SceneObject>(std::string("u"));
  Qarn::Inst::InstInstance::Close();
  engine.Step();
  EXPECT_TRUE(c.IsCanceled());

  // A second Init keeps the one driver: the new instantiator still runs once a frame.
  Qarn::Inst::InstInstance::Init(1, pipeline);
  auto d = Qarn::Inst::InstInstance::Instantiate<SceneObject>(std::string("u"));
  auto e = Qarn::Inst::InstInstance::Instantiate<SceneObject>(std::string("u"));
  engine.Step();
  EXPECT_TRUE(d.IsCompleted());
  // Two drivers would process twice in one step and complete both requests.
  EXPECT_FALSE(e.IsCompleted());
  int drivers = 0;
  // Find returns one object at a time, so the one found is renamed; a second driver would then
  // turn up on the next pass.
  for (int i = 0; i < 2; ++i) {
    auto found = SceneObject::Find("InstInstance");
    drivers += found.IsSet();
    if (found) found->SetName("seen");
  }
  EXPECT_EQ(drivers, 1);
}

}  // namespace
}  // namespace baselibtest
