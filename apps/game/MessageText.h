#pragma once
// One line of text for a message published on the game's event bus: its class and every member,
// objects by name and cells by coordinates (never by address), so that two runs of one seed
// give the same text.

#include <string>
#include <typeinfo>

namespace game_app {

// "StateEventBattleOver IsBattleWin=true"; a class this table does not know gives its name only.
std::string MessageText(const std::type_info& type, const void* message);

}  // namespace game_app
