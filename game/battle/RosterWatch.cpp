/*
 * Holds one process-wide counter that kept lists compare to notice roster changes.
 */
#include "game/battle/RosterWatch.h"

namespace EasyBattleSystem {

namespace {
std::uint64_t rosterVersion = 1;
}  // namespace

std::uint64_t RosterVersion() {
  return rosterVersion;
}

void NoteRosterChanged() {
  ++rosterVersion;
}

}  // namespace EasyBattleSystem
