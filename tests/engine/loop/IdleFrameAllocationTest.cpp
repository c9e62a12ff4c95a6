// Frames in which nothing is made or destroyed allocate nothing: behaviours, routines and tasks
// waiting frame after frame, pending scheduled calls, phase hooks and a settled UI screen.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <cstdlib>
#include <new>
#include <string>

#include "engine/Engine.h"
#include "engine/test/TestEngine.h"

namespace {
// Atomic, because operator new may be called from any thread of the process.
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};
}  // namespace

// Counts the allocations of this test binary while a test asks (replacing the global operator
// new for the whole binary; the counting is off everywhere else).
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which operator new must not do, so one byte is requested instead.
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
  // The nothrow form reports failure as null and does not throw.
  return std::malloc(size == 0 ? 1 : size);
}
// The replaced operator new takes its memory from malloc, so each delete form has to give it back
// with free. The default array forms forward to these functions and are covered as well.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace enginetest {
namespace {

namespace ui = engine::ui;

// The std::function is built by the caller before counting starts, so an allocation for the
// wrapper itself is not included. The counter is global and reset here, so calls must not be
// nested.
long AllocationsDuring(const std::function<void()>& run) {
  g_allocations = 0;
  g_counting = true;
  run();
  g_counting = false;
  return g_allocations.load();
}

engine::Routine EveryFrame(int* ticks) {
  for (;;) {
    co_await engine::WaitFrame();
    // Ticks only after a wait has ended, so the count equals the waits completed. The pointer must
    // stay valid as long as the routine runs.
    ++*ticks;
  }
}

engine::Routine EverySecond(int* ticks) {
  for (;;) {
    // Waits 0.05 s, which spans several frames, so this routine is idle in most of them.
    co_await engine::WaitSeconds(0.05f);
    ++*ticks;
  }
}

engine::Task<> LateEveryFrame(int* ticks, engine::CancellationToken token) {
  for (;;) {
    // The loop has no exit of its own; the token given to each wait is what can stop it.
    co_await engine::NextFrame(engine::Timing::LateUpdate, token);
    ++*ticks;
  }
}

engine::Task<> FixedDelays(int* ticks, engine::CancellationToken token) {
  for (;;) {
    // The delay equals the default fixed step and is checked in the fixed phase, so it comes due
    // about once per fixed step.
    co_await engine::Delay(0.02f, engine::TimeBase::Scaled, engine::Timing::FixedUpdate, token);
    ++*ticks;
  }
}

class Worker : public engine::Behaviour {
 public:
  int updates = 0;
  int frames = 0;
  int seconds = 0;
  int late = 0;
  int fixed = 0;

 protected:
  void Start() override {
    StartRoutine(EveryFrame(&frames));
    StartRoutine(EverySecond(&seconds));
    // The tasks write to members of this component, so they get its lifetime token: they must not
    // go on after it is gone.
    LateEveryFrame(&late, LifetimeToken()).Forget();
    FixedDelays(&fixed, LifetimeToken()).Forget();
    // Far beyond the 40 frames of the test, so the call stays pending and its upkeep is part of
    // what is measured.
    ScheduleCall("Far", 1000.0f, [] {});
  }
  void Update() override { ++updates; }
  // Empty on purpose: the engine still has to dispatch the hook.
  void FixedUpdate() override {}
  void LateUpdate() override {}
};

TEST(IdleFrameAllocation, SteadyFramesAllocateNothing) {
  engine::test::TestEngine engine;
  for (int i = 0; i < 50; ++i) engine.Create("Worker" + std::to_string(i))->AddComponent<Worker>();
  Worker& watched = engine.Create("Watched")->AddComponent<Worker>();
  int hooks = 0;
  engine.GetEngine().AddPhaseHook(engine::FramePhase::Tweens, [&hooks] { ++hooks; });
  // Two hooks share one counter, so it grows by 2 a frame, or 60 over the 30 measured frames.
  engine.GetEngine().AddPhaseHook(engine::FramePhase::AfterDestroyPass, [&hooks] { ++hooks; });

  // The true argument makes the object carry a RectTransform; the unchecked cast relies on it.
  ui::RectTransform& root = static_cast<ui::RectTransform&>(engine::SceneObject::Create("Screen", {}, true)->GetTransform());
  root.GetSceneObject().AddComponent<ui::Canvas>();
  root.GetSceneObject().AddComponent<ui::CanvasScaler>();
  ui::RectTransform& list =
      static_cast<ui::RectTransform&>(engine::SceneObject::Create("List", engine::Ref<engine::Transform>(&root), true)
                                          ->GetTransform());
  list.GetSceneObject().AddComponent<ui::VerticalLayoutGroup>();
  list.GetSceneObject().AddComponent<ui::ContentSizeFitter>().verticalFit = ui::ContentSizeFitter::FitMode::PreferredSize;
  for (int i = 0; i < 10; ++i) {
    auto item = engine::SceneObject::Create("Item", engine::Ref<engine::Transform>(&list), true);
    item->AddComponent<ui::LayoutElement>().SetPreferredHeight(30);
    item->AddComponent<ui::Text>().text = "label " + std::to_string(i);
  }
  engine::SceneObject::Create("EventSystem")->AddComponent<ui::EventSystem>();

  engine.Step(10);  // everything started, buffers grown, the layout settled
  // Taken after the warm-up so that the checks below cover only the measured frames. They matter
  // because frames that did no work would also allocate nothing.
  const int updates = watched.updates;
  const int frames = watched.frames;
  const int late = watched.late;
  const int fixed = watched.fixed;
  const int hooked = hooks;
  EXPECT_EQ(AllocationsDuring([&] { engine.Step(30); }), 0);
  // The frames did run everything.
  EXPECT_EQ(watched.updates, updates + 30);
  EXPECT_EQ(watched.frames, frames + 30);
  EXPECT_EQ(watched.late, late + 30);
  // 30 frames are 500 010 µs, or about 25 fixed steps; 20 leaves room for where the first one
  // falls.
  EXPECT_GT(watched.fixed, fixed + 20);
  EXPECT_GT(watched.seconds, 0);
  EXPECT_EQ(hooks, hooked + 60);
}

// The counter counts: a frame that makes objects is seen allocating.
TEST(IdleFrameAllocation, TheCounterSeesAFrameThatMakesObjects) {
  engine::test::TestEngine engine;
  // Lets the engine's own start-up finish, so the allocations counted come from the new object and
  // its frame.
  engine.Step(2);
  EXPECT_GT(AllocationsDuring([&] {
              engine.Create("New");
              engine.Step(1);
            }),
            0);
}

}  // namespace
}  // namespace enginetest
