// The perspective touch camera's frame step, run every frame: a pan frame with a boundary
// rectangle in the edges mode (the heaviest branch: nine ground conversions and seven clamps), a
// wheel frame and an idle glide frame; and the pose geometry helpers. Heap allocations per
// iteration are counted (the frame step and the helpers should make none).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/Engine.h"
#include "engine/test/TestEngine.h"
#include "game/presentation/camera/CameraBoundaries.h"
#include "game/presentation/camera/CameraPerspective.h"
#include "game/presentation/camera/Inputs.h"

namespace {
std::atomic<long long> allocations{0};
}  // namespace

// Counting replacements of the global allocation functions (malloc underneath, which gcc's
// new/delete pairing check cannot see through).
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using Camkit::Cameras::CameraBoundaries;
using Camkit::Cameras::CameraPerspective;
using Camkit::Designer::Inputs;
using engine::Vector2;
using engine::Vector3;

// The frame step, callable from here.
class BenchCamera : public CameraPerspective {
 public:
  void FrameStep() { Update(); }
};

struct Rig {
  explicit Rig(bool edges) {
    auto area = engine::SceneObject::Create("Area");
    auto& box = area->AddComponent<engine::BoxCollider>();
    box.size = {60, 1, 60};
    auto o = engine::SceneObject::Create("TouchCamera");
    o->GetTransform().SetPositionAndRotation({0, 14, -14}, engine::Quaternion::Euler(45, 0, 0));
    o->AddComponent<engine::Camera>().SetFieldOfView(55);
    auto& bounds = o->AddComponent<CameraBoundaries>();
    bounds.boxCollider = engine::Ref<engine::BoxCollider>(&box);
    bounds.mode = edges ? CameraBoundaries::Mode::CameraEdges : CameraBoundaries::Mode::CameraCenter;
    camera = &o->AddComponent<BenchCamera>();
    camera->enableTranslationInertia = true;
  }
  BenchCamera* camera = nullptr;
};

void BM_PanFrameWithEdgeClamp(benchmark::State& state) {
  engine::test::TestEngine engine;
  Rig rig(true);
  engine.Input().PressButton(1);  // a right-button pan
  engine.Step();
  const Vector2 a(540, 960);
  const Vector2 b(580, 900);
  bool flip = false;
  const long long before = allocations.load();
  for (auto _ : state) {
    Inputs::lastScreenPointAnyFingerCountCenter = flip ? b : a;
    Inputs::screenPointAnyFingerCountCenter = flip ? a : b;
    flip = !flip;
    rig.camera->FrameStep();
    benchmark::DoNotOptimize(rig.camera->finalPosition);
  }
  state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(allocations.load() - before) /
                                                      static_cast<double>(state.iterations()));
  if (!rig.camera->translating) state.SkipWithError("the pan did not start");
}
BENCHMARK(BM_PanFrameWithEdgeClamp);

void BM_WheelFrame(benchmark::State& state) {
  engine::test::TestEngine engine;
  Rig rig(false);
  engine.Input().Scroll(1);  // read by every frame step until the next input step
  engine.Step();
  const long long before = allocations.load();
  for (auto _ : state) {
    rig.camera->SetFinalDistance(20);
    rig.camera->FrameStep();
    benchmark::DoNotOptimize(rig.camera->finalPosition);
  }
  state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(allocations.load() - before) /
                                                      static_cast<double>(state.iterations()));
  if (Inputs::GetScroll() == 1.0f) state.SkipWithError("no wheel");
}
BENCHMARK(BM_WheelFrame);

void BM_GlideFrame(benchmark::State& state) {
  engine::test::TestEngine engine;
  Rig rig(false);
  engine.Step();
  rig.camera->translationVec = {0.2f, 0, 0.1f};
  const long long before = allocations.load();
  for (auto _ : state) {
    rig.camera->inertiaTime = 0.1f;
    rig.camera->FrameStep();
    benchmark::DoNotOptimize(rig.camera->finalOffset);
  }
  state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(allocations.load() - before) /
                                                      static_cast<double>(state.iterations()));
}
BENCHMARK(BM_GlideFrame);

void BM_PoseGeometry(benchmark::State& state) {
  engine::test::TestEngine engine;
  Rig rig(false);
  const engine::Quaternion r = engine::Quaternion::Euler(40, 30, 0);
  Vector3 p(1, 12, -9);
  const long long before = allocations.load();
  for (auto _ : state) {
    const Vector3 c = rig.camera->CalculateNewCenter(p, r);
    const float d = rig.camera->CalculateClampedDistance(p, c, rig.camera->minMaxDistance, 1.0f);
    p = CameraPerspective::CalculateNewPosition(rig.camera->ClampPointsXZ(c), r, d);
    benchmark::DoNotOptimize(p);
  }
  state.counters["allocs/call"] = benchmark::Counter(static_cast<double>(allocations.load() - before) /
                                                     static_cast<double>(state.iterations()));
}
BENCHMARK(BM_PoseGeometry);

}  // namespace
