// The renderer draws once per frame, after the layout pass of the render step.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/render/IRenderer.h"

namespace {

// The engine owns the renderer and destroys it on leaving the inner block, so the contexts are
// copied into a vector that belongs to the test and outlives both.
struct RecordingRenderer : engine::IRenderer {
  explicit RecordingRenderer(std::vector<engine::RenderContext>* frames) : frames_(frames) {}
  void Render(const engine::RenderContext& context) override { frames_->push_back(context); }
  std::vector<engine::RenderContext>* frames_;
};

TEST(RendererStepTest, DrawsEachFrameWithItsTimes) {
  std::vector<engine::RenderContext> frames;
  std::vector<std::string> order;
  {
    engine::EngineOptions options;
    options.renderer = std::make_unique<RecordingRenderer>(&frames);
    options.prefs = std::make_unique<engine::MemoryPrefs>();
    engine::Engine engine(std::move(options));
    engine.AddPhaseHook(engine::FramePhase::RenderLayout, [&] { order.push_back("layout"); });
    engine.AddPhaseHook(engine::FramePhase::Render,
                        [&] { order.push_back("render hooks " + std::to_string(frames.size())); });
    // Frame numbers start at 1, so three steps give frames 1 to 3.
    engine.Step(3);
  }
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(frames[0].frame, 1);
  EXPECT_EQ(frames[2].frame, 3);
  EXPECT_NEAR(frames[2].unscaledTime, 3 * 0.016667f, 1e-5f);
  EXPECT_EQ(order.front(), "layout");
  // The hook reads frames.size() while frame 1 runs. A size of 1 shows that the renderer had
  // already drawn when the hooks of the Render phase were called.
  EXPECT_EQ(order[1], "render hooks 1");
}

}  // namespace
