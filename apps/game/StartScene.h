#pragma once

namespace game_app {

inline constexpr const char* kStartSceneName = "Start";

// Registers the start scene with the running engine.
void RegisterStartScene();

}  // namespace game_app
