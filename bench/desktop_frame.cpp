// Drawing a battle frame with the software renderer at 540 x 960: both 11-column islands of
// tiles, 30 v 30 unit-sized mesh renderers, 60 world-space HP bars and one full-screen dialog
// canvas (tests/desktop/support/BattleScene). The windowed form steps, draws and shows every
// frame in a real window (needs a display: run under Xvfb) and reports the frame times' mean and
// 99th percentile.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/desktop/DesktopInput.h"
#include "engine/desktop/DesktopSession.h"
#include "engine/desktop/DesktopWindow.h"
#include "engine/desktop/SoftwareRenderer.h"
#include "engine/loop/FramePhase.h"
#include "engine/platform/Screen.h"
#include "engine/test/TestEngine.h"
#include "tests/desktop/support/BattleScene.h"

namespace {

engine::test::Options Shipped() {
  engine::test::Options o;
  o.data = std::filesystem::path(HEX_SOURCE_DIR) / "data";
  return o;
}

struct Battle {
  Battle() : te(Shipped()), scene(te) {
    engine::platform::Screen::SetResolution(540, 960);
    te.Step();  // layout
  }
  engine::test::TestEngine te;
  desktoptest::BattleScene scene;
};

void Report(benchmark::State& state, const engine::desktop::SoftwareRenderer& r) {
  const auto& s = r.Stats();
  state.counters["solids"] = s.solids;
  state.counters["faces"] = s.faces;
  state.counters["canvases"] = s.canvases;
  state.counters["graphics"] = s.graphics;
  state.counters["glyphs"] = s.glyphs;
}

void BM_DrawBattleFrame(benchmark::State& state) {
  Battle battle;
  engine::desktop::SoftwareRenderer renderer;
  for (auto _ : state) {
    renderer.Draw();
    benchmark::DoNotOptimize(renderer.Frame().Pixels().data());
  }
  Report(state, renderer);
}
BENCHMARK(BM_DrawBattleFrame)->Unit(benchmark::kMillisecond);

// The same scene without the dialog: what the world costs alone.
void BM_DrawBattleWorld(benchmark::State& state) {
  Battle battle;
  battle.scene.Dialog().GetSceneObject().SetActive(false);
  engine::desktop::SoftwareRenderer renderer;
  for (auto _ : state) {
    renderer.Draw();
    benchmark::DoNotOptimize(renderer.Frame().Pixels().data());
  }
  Report(state, renderer);
}
BENCHMARK(BM_DrawBattleWorld)->Unit(benchmark::kMillisecond);

// A whole engine frame (every step of the loop) with the frame drawn in step 12.
void BM_BattleEngineFrame(benchmark::State& state) {
  Battle battle;
  engine::desktop::SoftwareRenderer renderer;
  battle.te.GetEngine().AddPhaseHook(engine::FramePhase::Render, [&renderer] { renderer.Draw(); });
  for (auto _ : state) battle.te.Step();
  Report(state, renderer);
}
BENCHMARK(BM_BattleEngineFrame)->Unit(benchmark::kMillisecond);

// Showing a drawn 540 x 960 frame in the window (copy and update).
void BM_PresentFrame(benchmark::State& state) {
  std::string error;
  auto window = engine::desktop::DesktopWindow::Open({}, error);
  if (!window) {
    state.SkipWithError(("no window: " + error).c_str());
    return;
  }
  engine::desktop::Framebuffer frame;
  frame.Resize(window->Width(), window->Height());
  frame.Clear(0xFF336699u);
  for (auto _ : state) window->Present(frame);
}
BENCHMARK(BM_PresentFrame)->Unit(benchmark::kMillisecond);

// Frames stepped, drawn and shown in a window at the display's rate; the counters give the frame
// times (pacing left out) over the run.
void BM_WindowedBattleFrames(benchmark::State& state) {
  std::string error;
  auto window = engine::desktop::DesktopWindow::Open({}, error);
  if (!window) {
    state.SkipWithError(("no window: " + error).c_str());
    return;
  }
  Battle battle;
  engine::desktop::SoftwareRenderer renderer;
  auto input = std::make_unique<engine::desktop::DesktopInput>();
  engine::desktop::DesktopInput* in = input.get();
  battle.te.GetEngine().GetInput().SetSource(std::move(input));
  battle.te.GetEngine().AddPhaseHook(engine::FramePhase::Render, [&renderer] { renderer.Draw(); });
  engine::desktop::DesktopSession session(battle.te.GetEngine(), *window, *in, renderer);
  engine::desktop::SessionLimits limits;
  limits.frames = state.range(0);
  for (auto _ : state) session.Run(limits, error);
  const auto& t = session.Times();
  state.counters["frames"] = static_cast<double>(t.Count());
  state.counters["mean_ms"] = t.MeanMillis();
  state.counters["p99_ms"] = t.PercentileMillis(0.99);
  state.counters["max_ms"] = t.MaxMillis();
}
BENCHMARK(BM_WindowedBattleFrames)->Arg(600)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
