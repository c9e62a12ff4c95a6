// The orthographic touch cameras' frame steps and the mode switcher's blend step, each run every
// frame: an isometric pan-and-pinch frame with a boundary rectangle in the edges mode (its
// heaviest branch), a top-down two-finger frame, and the blend of both projections and poses.
// Heap allocations per iteration are counted.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/Engine.h"
#include "engine/test/TestEngine.h"
#include "game/presentation/camera/CameraBoundaries.h"
#include "game/presentation/camera/CameraIsometricOrtho.h"
#include "game/presentation/camera/CameraModeSwitcher.h"
#include "game/presentation/camera/CameraPerspective.h"
#include "game/presentation/camera/CameraTopDownOrtho.h"
#include "game/presentation/camera/Inputs.h"

namespace {
// Counts every call of the replaced operator new in the process, setup included, so each benchmark
// takes a starting value just before its loop.
std::atomic<long long> allocations{0};
}  // namespace

// Counting replacements of the global allocation functions (malloc underneath, which gcc's
// new/delete pairing check cannot see through).
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  // Relaxed order is enough: the number is only a tally and no other data is published through it.
  allocations.fetch_add(1, std::memory_order_relaxed);
  // malloc may return null for zero bytes, whereas operator new must return a valid pointer, so
  // one byte is asked for instead.
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
// The compiler may call the sized form, so it is replaced as well and memory from malloc always
// goes back to free.
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using Camkit::Cameras::CameraBoundaries;
using Camkit::Cameras::CameraModeSwitcher;
using Camkit::Designer::Inputs;
using engine::Vector2;
using InputMap = Camkit::Cameras::CameraBase::InputMap;

// The frame steps, callable from here.
class BenchIsometric : public Camkit::Cameras::CameraIsometricOrtho {
 public:
  void FrameStep() { Update(); }
};
class BenchTopDown : public Camkit::Cameras::CameraTopDownOrtho {
 public:
  void FrameStep() { Update(); }
};
class BenchSwitcher : public CameraModeSwitcher {
 public:
  void BlendStep() { LateUpdate(); }
};

// Callers go on using the reference after the local handle is gone, so they rely on the running
// engine to keep the object; each benchmark therefore creates its TestEngine first.
engine::SceneObject& MakeCameraObject(const engine::Vector3& position, const engine::Quaternion& rotation) {
  auto o = engine::SceneObject::Create("TouchCamera");
  o->GetTransform().SetPositionAndRotation(position, rotation);
  auto& camera = o->AddComponent<engine::Camera>();
  camera.SetOrthographic(true);
  camera.SetOrthographicSize(5);
  return *o;
}

// The mean since the starting value: 300 allocations over 100 iterations give 3. Call it after the
// loop, when the iteration count is final.
double PerIteration(long long before, const benchmark::State& state) {
  return static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations());
}

void BM_IsometricPanPinchFrameWithEdgeClamp(benchmark::State& state) {
  engine::test::TestEngine engine;
  auto area = engine::SceneObject::Create("Area");
  auto& box = area->AddComponent<engine::BoxCollider>();
  box.size = {60, 1, 60};
  engine::SceneObject& o = MakeCameraObject({0, 14, -14}, engine::Quaternion::Euler(45, 0, 0));
  auto& bounds = o.AddComponent<CameraBoundaries>();
  bounds.boxCollider = engine::Ref<engine::BoxCollider>(&box);
  bounds.mode = CameraBoundaries::Mode::CameraEdges;
  auto& camera = o.AddComponent<BenchIsometric>();
  camera.enableTranslationInertia = true;
  // The step makes the press take effect. The loop below runs no engine step, so the button stays
  // held throughout.
  engine.Input().PressButton(1);  // a right-button pan
  engine.Step();
  const Vector2 a(540, 960);
  const Vector2 b(580, 900);
  bool flip = false;
  const long long before = allocations.load();
  for (auto _ : state) {
    // Swapping the two points pans by (40, -60) pixels and then back by the same amount, so the
    // camera does not wander off over many iterations.
    Inputs::lastScreenPointAnyFingerCountCenter = flip ? b : a;
    Inputs::screenPointAnyFingerCountCenter = flip ? a : b;
    // The ratios 1/1.02 and 1.02 multiply to 1, so the zoom swings around its start instead of
    // running into a limit.
    Inputs::pinchRatio = flip ? 1.02f : 1.0f / 1.02f;
    flip = !flip;
    camera.FrameStep();
    benchmark::DoNotOptimize(camera.finalPosition);
  }
  state.counters["allocs/frame"] = benchmark::Counter(PerIteration(before, state));
}
BENCHMARK(BM_IsometricPanPinchFrameWithEdgeClamp);

void BM_TopDownTwoFingerFrame(benchmark::State& state) {
  engine::test::TestEngine engine;
  // The fingers here are real presses tracked through a live Inputs component, unlike the
  // isometric case, which writes the screen points itself.
  engine.Create("Inputs")->AddComponent<Inputs>();
  engine::SceneObject& o = MakeCameraObject({0, 20, 0}, engine::Quaternion::Euler(90, 0, 0));
  auto& camera = o.AddComponent<BenchTopDown>();
  camera.twoFingerDrag = InputMap::Translate;
  // Two fingers at the same height, 200 pixels apart, with their centre at (540, 960).
  engine.Input().Press({440, 960});
  engine.Input().Press({640, 960});
  engine.Step(2);
  const long long before = allocations.load();
  for (auto _ : state) {
    // Written anew each time, so every frame starts with the same half-degree twist whatever the
    // previous one left there.
    Inputs::twistDegrees = 0.5f;
    camera.FrameStep();
    benchmark::DoNotOptimize(camera.finalPosition);
  }
  state.counters["allocs/frame"] = benchmark::Counter(PerIteration(before, state));
  // Without two fingers down the frame would not do the work being measured, so the result is
  // marked as an error.
  if (Inputs::TwoFingerFilter.FingerCount() != 2) state.SkipWithError("the fingers are not down");
}
BENCHMARK(BM_TopDownTwoFingerFrame);

void BM_SwitcherBlendStep(benchmark::State& state) {
  engine::test::TestEngine engine;
  BenchSwitcher* switcher = nullptr;
  // The builder fills the local pointer through a reference, so the scene has to be loaded before
  // switcher is used and while this function is still running.
  engine::Scenes::Register("Rig", 0, [&switcher] {
    engine::SceneObject& o = MakeCameraObject({0, 14, -14}, engine::Quaternion::Euler(45, 0, 0));
    // The switcher's object carries an orthographic and a perspective camera, the two modes to
    // blend, with the isometric one as the default.
    o.AddComponent<Camkit::Cameras::CameraIsometricOrtho>().defaultMode = true;
    o.AddComponent<Camkit::Cameras::CameraPerspective>();
    switcher = &o.AddComponent<BenchSwitcher>();
  });
  engine.LoadSceneNow("Rig");
  engine.Step();
  // Halfway, so that the step starts from a true mix of both modes rather than at either end.
  switcher->matrixLerp = 0.5f;
  const long long before = allocations.load();
  for (auto _ : state) {
    switcher->BlendStep();
    benchmark::DoNotOptimize(switcher->orthoMatrix);
  }
  state.counters["allocs/frame"] = benchmark::Counter(PerIteration(before, state));
}
BENCHMARK(BM_SwitcherBlendStep);

}  // namespace
