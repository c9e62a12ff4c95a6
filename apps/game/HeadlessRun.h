#pragma once
// The game without a window: on the virtual clock, the scripted road through the game (or, with
// --frames / --seconds, that many frames of an untouched game), then the saved state. Its
// printout goes to `out`.

#include <ostream>
#include <string>
#include <vector>

#include "apps/game/CommandLine.h"

namespace game_app {

// 0 when every step of the road happened (or the frames ran), 1 when one did not happen within
// its frame budget or the game could not start.
int RunHeadless(const GameOptions& options, const std::vector<std::string>& args, std::ostream& out);

}  // namespace game_app
