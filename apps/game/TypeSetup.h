#pragma once

namespace game_app {

// Registers the engine's, the base library's and the game's types, once per process.
void RegisterTypesOnce();

}  // namespace game_app
