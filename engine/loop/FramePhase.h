#pragma once

namespace engine {

// The frame steps that facilities plug into (the scene, time, tasks and behaviours are run by the
// loop itself). In frame order.
enum class FramePhase {
  Pump,             // 2: web transfers, window events
  Input,            // 3: poll the input source, finger tracking
  UiLayout,         // 6: layout pass
  UiEvents,         // 6: pointer events
  Tweens,           // 9
  Animators,        // 10
  Particles,        // 10
  Audio,            // 10
  RenderLayout,     // 12: layout pass
  Render,           // 12: draw
  AfterDestroyPass  // 13: after the destroy pass, before pending scene loads
};

inline constexpr int kFramePhaseCount = static_cast<int>(FramePhase::AfterDestroyPass) + 1;

}  // namespace engine
