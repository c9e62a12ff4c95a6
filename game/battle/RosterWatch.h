#pragma once
// What the choice of an enemy depends on besides positions: which units are registered, their
// agents and data, their camps, who is dead. Kept target lists compare RosterVersion() (with the
// registry's own version and the hierarchy's, which counts a destroyed view) at each use.

#include <cstdint>

namespace EasyBattleSystem {

// Grows at every NoteRosterChanged(); never repeats a number within a process.
std::uint64_t RosterVersion();
// A unit's agent or data was replaced, its camp changed, or it died or came back.
void NoteRosterChanged();

}  // namespace EasyBattleSystem
