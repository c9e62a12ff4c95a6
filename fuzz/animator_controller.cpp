// Animator controller files from outside: the reader gives a controller or logs and gives none;
// a controller it gives plays without fault, whatever its lengths, speeds and events.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/Engine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  engine::EngineOptions options;
  options.logToStderr = false;
  engine::Engine engine(std::move(options));
  auto controller = engine::AnimatorController::FromText(text, "fuzz.controller");
  if (!controller) return 0;
  engine::Animator& animator = engine::SceneObject::Create("Model")->AddComponent<engine::Animator>();
  animator.SetController(engine::Ref<engine::AnimatorController>(controller.get()));
  animator.SetSpeed(3.0f);
  for (int frame = 0; frame < 8; ++frame) {
    for (const auto& p : controller->parameters)
      if (p.type == engine::AnimatorParameterType::Trigger && ((frame + p.name.size()) % 3 == 0)) animator.SetTrigger(p.name);
    if (!controller->states.empty()) {
      const auto& state = controller->states[static_cast<std::size_t>(frame) % controller->states.size()];
      if (frame == 5) animator.Play(state.name);
    }
    engine.Step(1);
  }
  (void)animator.ClipLengthOrZero("Attack");
  return 0;
}
