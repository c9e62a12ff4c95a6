/*
 * Sets up headless game runs for the tests and turns what goes wrong in them into text the tests
 * can report. WatchBattles connects two collectors to a run: BattleInvariants examines battle
 * frames and remembers the ids of living units, and AfterLevelEnd takes those ids to look for
 * leftovers when the lobby follows the settlement. Both are captured by reference, so they must
 * stay alive while the hooks can fire. The world and leftover checks reach the game through static
 * accessors, not through a host passed in. The remaining helpers read or change a save folder and
 * give logs, states and armies a form that is easy to compare.
 */
#pragma once
// The whole game headless on the shipped data: a host on a save folder, the scripted road, the
// invariants every battle frame must keep, and the checks after a level's end.

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "apps/game/GameHost.h"
#include "apps/game/SavedPrefs.h"
#include "apps/game/ScriptedRoad.h"
#include "engine/framework/FsmComponent.h"
#include "engine/test/TempFolder.h"
#include "game/battle/BattleWorld.h"
#include "game/battle/NavAgent.h"
#include "game/battle/UnitAgent.h"
#include "game/battle/UnitData.h"
#include "game/battle/UnitView.h"
#include "game/hex/HexGridManager.h"
#include "game/hex/HexPathNode.h"
#include "game/level/GameBattleController.h"
#include "game/level/GameLevelModule.h"
#include "game/shell/GameClient.h"
#include "game/shell/LevelComponent.h"
#include "game/shell/MonoReferencePoolManager.h"

namespace e2e {

namespace fs = std::filesystem;
using game_app::ArmyUnit;
using game_app::GameHost;
using game_app::ScriptedRoad;

inline fs::path ShippedData() { return fs::path(HEX_SOURCE_DIR) / "data"; }

inline game_app::HostOptions Options(const fs::path& save, std::uint64_t seed, fs::path trace = {}) {
  game_app::HostOptions o;
  o.seed = seed;
  o.dataDir = ShippedData();
  o.saveDir = save;
  o.trace = std::move(trace);
  return o;
}

// Lower log levels are left out. An empty result means no errors, so comparing with "" makes a
// failing test print the logged texts.
inline std::string Errors(const GameHost& host) {
  std::string text;
  for (const engine::LogEntry& e : host.Logs().Entries())
    if (e.level == engine::LogLevel::Error || e.level == engine::LogLevel::Exception) text += e.text + "\n";
  return text;
}

inline std::vector<std::string> StateNames(const GameHost& host) {
  std::vector<std::string> names;
  for (const game_app::StateEntry& e : host.States()) names.push_back(e.name);
  return names;
}

// Any missing link from the level component down to the battle gives null, so callers must test
// the result. The pointer is not owned.
inline EasyBattleSystem::BattleWorld* World() {
  LevelComponent* level = GameClient::Level().Get();
  GameLevelModule* module = level ? level->LevelModule() : nullptr;
  GameBattleController* battle = module ? module->BattleMgr().Get() : nullptr;
  return battle ? battle->BattleWorld() : nullptr;
}

// The rules every frame of a fight keeps; the first break of each is kept with its frame.
class BattleInvariants {
 public:
  void Check() {
    // Counted before anything can break, so the frame numbers in the messages start at 1, and a
    // frame without a world counts too.
    ++frames_;
    EasyBattleSystem::BattleWorld* world = World();
    if (!world) return Break("no battle world");
    std::map<std::pair<int, int>, int> onCell;
    for (const int id : world->sortedUnitsList) {
      EasyBattleSystem::UnitView* view = world->GetUnitView(id);
      const std::shared_ptr<EasyBattleSystem::UnitAgent> agent = world->GetAgent(id);
      // Dead or incomplete units are passed over: they are not added to seen_ and do not occupy a
      // cell, so a living unit may stand where one has died.
      if (!view || !agent || !agent->Data() || agent->IsDead()) continue;
      seen_.insert(id);
      const auto& data = *agent->Data();
      if (data.Hp() < 0 || data.Hp() > data.MaxHp())
        Break("unit " + std::to_string(id) + " HP " + std::to_string(data.Hp()) + " of " + std::to_string(data.MaxHp()));
      // The upper bound holds only for units with a positive maximum: rage 5 with a maximum of 0
      // passes, while rage -1 is a break in either case.
      if (data.Rage() < 0 || (data.MaxRage() > 0 && data.Rage() > data.MaxRage()))
        Break("unit " + std::to_string(id) + " rage " + std::to_string(data.Rage()) + " of " +
              std::to_string(data.MaxRage()));
      if (!view->Nav()) continue;
      const engine::Vector2Int cell = view->Nav()->HexPos;
      const HexPathNode* node = HexGridManager::GetHexNode(cell);
      if (!node || node->walkLayer != 1000)
        Break("unit " + std::to_string(id) + " stands on cell (" + std::to_string(cell.x) + ", " +
              std::to_string(cell.y) + ") of walk layer " + (node ? std::to_string(node->walkLayer) : "none"));
      // Looking up a new cell inserts 0, which stands for free. If units 4 and 9 are both on (2,
      // 3), unit 4 finds 0 and writes its id, then unit 9 finds 4 and the pair is reported.
      if (const int other = onCell[{cell.x, cell.y}]; other != 0)
        Break("units " + std::to_string(other) + " and " + std::to_string(id) + " share cell (" +
              std::to_string(cell.x) + ", " + std::to_string(cell.y) + ")");
      onCell[{cell.x, cell.y}] = id;
    }
  }
  int Frames() const { return frames_; }
  const std::vector<std::string>& Breaks() const { return breaks_; }
  // Every unit that fought.
  const std::set<int>& Seen() const { return seen_; }

 private:
  void Break(const std::string& what) {
    // The first ten breaks of the whole run are kept, repeats of the same rule included. Later
    // ones are dropped, so a fault that lasts for many frames cannot flood the report.
    if (breaks_.size() < 10) breaks_.push_back("battle frame " + std::to_string(frames_) + ": " + what);
  }
  int frames_ = 0;
  std::vector<std::string> breaks_;
  std::set<int> seen_;
};

// After the level's end (the settlement left, the lobby not entered yet): the units that fought
// have no machine left, and no pooled model, bar or projectile is handed out.
struct AfterLevelEnd {
  bool checked = false;
  std::vector<std::string> faults;

  // Faults add up over calls, and the ids passed in cover all battles watched so far, not just the
  // last one.
  void Check(const std::set<int>& fought) {
    checked = true;
    const engine::Ref<engine::FsmComponent> fsm = GameClient::Fsm();
    for (const int id : fought)
      if (fsm && fsm->GetFsm<EasyBattleSystem::UnitView>(EasyBattleSystem::UnitView::MachineName(id)).IsAlive())
        faults.push_back("unit " + std::to_string(id) + " still has its machine");
    for (const auto& [path, pool] : MonoReferencePoolManager::Instance().dicPool)
      if (pool && pool->UsingCount() > 0)
        faults.push_back(path + ": " + std::to_string(pool->UsingCount()) + " still handed out");
  }
};

// One stored text replaced, in a save folder the game does not run on.
// Checks the invariants on every battle frame of the road, and what the level leaves behind on
// each return from the settlement to the lobby.
inline void WatchBattles(GameHost& host, ScriptedRoad& road, BattleInvariants& invariants, AfterLevelEnd& afterEnd) {
  road.onBattleFrame = [&invariants] { invariants.Check(); };
  host.onStateEntered = [&host, &invariants, &afterEnd](const game_app::StateEntry& e) {
    const auto& states = host.States();
    // The history already ends with the state being entered, so the one before it is at size() -
    // 2. Entering the lobby from loading or from the lineup editor triggers no check.
    if (e.name == "GameState_Lobby" && states.size() >= 2 && states[states.size() - 2].name == "GameState_Settlement")
      afterEnd.Check(invariants.Seen());
  };
}

// Opened without the create flag, so a missing store fails here instead of becoming an empty one.
// Bound parameters store the text exactly as given, quotes included.
inline void OverwritePref(const fs::path& folder, const std::string& key, const std::string& text) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2((folder / "prefs.db").c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "UPDATE prefs SET value = ?1 WHERE key = ?2", -1, &st, nullptr), SQLITE_OK);
  sqlite3_bind_text(st, 1, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  sqlite3_bind_text(st, 2, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
  // An UPDATE that matches no row also ends with SQLITE_DONE; only the change count reveals an
  // unknown key.
  EXPECT_EQ(sqlite3_changes(db), 1) << key;
  sqlite3_finalize(st);
  sqlite3_close(db);
}

// If the preferences cannot be read the map is empty, so at() on the result throws.
inline std::map<std::string, std::string> SavedTexts(const fs::path& folder) {
  std::map<std::string, std::string> texts;
  if (const auto prefs = game_app::ReadSavedPrefs(folder))
    for (const game_app::SavedPref& p : *prefs) texts[p.key] = p.text;
  return texts;
}

// Unit 7 of kind 101 and level 2 on cell (3, 4) becomes "#7 101.2@(3,4) "; without a cell the part
// from the @ is missing. The order of the army is kept, so comparing two texts compares the order
// as well.
inline std::string ArmyText(const std::vector<ArmyUnit>& army) {
  std::ostringstream os;
  for (const ArmyUnit& u : army) {
    os << "#" << u.id << " " << u.kind << "." << u.level;
    if (u.cell) os << "@(" << u.cell->x << "," << u.cell->y << ")";
    os << " ";
  }
  return os.str();
}

}  // namespace e2e
