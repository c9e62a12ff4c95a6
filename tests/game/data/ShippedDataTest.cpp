// Checks the shipped tables and settings under data/ against the rules the game code relies on:
// every table loads, rows refer to rows that exist, islands are walkable and melee units reach
// what they can step to, the starting profile is consistent, and the level curve rises smoothly.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <queue>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/json/Json.h"
#include "engine/log/Debug.h"
#include "game/config/ConfBatchTerrainRule.h"
#include "game/config/ConfCondition.h"
#include "game/config/ConfEarlyStageDrawCard.h"
#include "game/config/ConfExpLevel.h"
#include "game/config/ConfGenRuleLineup.h"
#include "game/config/ConfIsLandLineup.h"
#include "game/config/ConfIsLandTerrain.h"
#include "game/config/ConfLevels.h"
#include "game/config/ConfLottery.h"
#include "game/config/ConfMap.h"
#include "game/config/ConfPlayerIsLandLineup.h"
#include "game/config/ConfPlayerIsLandTerrain.h"
#include "game/config/ConfPlayerUpgrade.h"
#include "game/config/ConfRes.h"
#include "game/config/ConfSeaArea.h"
#include "game/config/ConfSkillModel.h"
#include "game/config/ConfStamina.h"
#include "game/config/ConfTask.h"
#include "game/config/ConfUnitBasic.h"
#include "game/config/ConfUnitGrowth.h"
#include "game/config/ConfUnitOutside.h"
#include "game/config/ConstGoodsID.h"
#include "game/config/ConstUtils.h"
#include "game/hex/HexExtension.h"
#include "game/hex/HexGridManager.h"
#include "game/hex/HexPathNode.h"
#include "game/hex/Layout.h"
#include "tests/game/data/AssetCheck.h"

namespace {

using namespace CsvConfigeData;
using engine::json::Json;

// Loads the shipped tables and settings once for the suite and compares rows with each other, with
// fixed ranges and with the game's grid code. SetUpTestSuite reads through the game's own loaders,
// gathers errors as text instead of stopping, and leaves the rows in one Shipped record. That
// record also rebuilds islands, enemy units and the starting army as data keyed by cell, which the
// level and reach tests join and walk. Walking goes through Walkable, which fills the static
// HexGridManager, so two of them must not be alive together. Messages begin with the table and row
// concerned wherever a single row can be named.
constexpr int kSpecialKind = 1016;  // exempt from the lineup limit, never a card
// Values of the Type column of ConfUnitBasic. Buildings are exempt from the movement and attack
// rules below, and a hero additionally needs Rage.
constexpr int kSoldier = 0, kBuilding = 1, kHero = 2;
// Values of the AtkType column of ConfUnitBasic.
constexpr int kMelee = 1, kRanged = 2;
constexpr int kDrawPrice = 20;  // gold paid per card draw
// Height of one floor of the "HexGrid" tile; SceneAssetsTest measures it from the template.
using assetcheck::kTileHeight;
// Melee ranges are held strictly below this. On a pointy-top grid of cell radius r the neighbours
// lie sqrt(3) r apart and the next cells 3 r, which is 1.5 for r = 0.5.
constexpr float kNearestNonNeighbour = 1.5f;
// 2 to the power of 24. Up to here a float holds each whole number exactly; 16777217 would already
// be rounded to 16777216.
constexpr int kExactFloatInt = 16777216;

// ---------------------------------------------------------------------------------------------
// Text helpers

std::vector<std::string> Split(std::string_view text, char sep) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  // Runs one place past the last character, so that the end of the text closes the final piece as
  // a separator would. Empty pieces are kept: "a,,b" gives three pieces, "a," gives two, and an
  // empty text gives one empty piece, not none.
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == sep) {
      parts.emplace_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

// A whole decimal integer, nothing else.
std::optional<int> ToInt(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // "12x" stops before the end, "+5" and " 5" do not start a number for from_chars, and a value
  // too large for int sets ec; these all give nullopt. A leading minus is accepted, so callers
  // check the sign where it matters.
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

// "id:count" pairs separated by `pairSep`; none when a pair is malformed or an id repeats.
std::optional<std::map<int, int>> ParsePairs(std::string_view text, char pairSep, char innerSep) {
  std::map<int, int> out;
  // An empty text is well formed and holds no pairs. Callers that need at least one entry have to
  // test for an empty map as well as for nullopt.
  if (text.empty()) return out;
  for (const auto& piece : Split(text, pairSep)) {
    const auto kv = Split(piece, innerSep);
    // "101:50,102:5" gives two entries. A trailing comma leaves an empty last piece, which splits
    // into one field instead of two and makes the whole text malformed.
    if (kv.size() != 2) return std::nullopt;
    const auto id = ToInt(kv[0]);
    const auto count = ToInt(kv[1]);
    // emplace reports false for an id already present, so "101:1,101:2" is refused rather than
    // keeping the first count. Zero and negative counts pass here.
    if (!id || !count || !out.emplace(*id, *count).second) return std::nullopt;
  }
  return out;
}

std::string At(std::string_view table, int row) {
  return std::string(table) + " row " + std::to_string(row) + ": ";
}

struct Cell {
  int x = 0;
  int y = 0;
  // Orders by x, then y, and brings equality with it. The maps and sets keyed by cell depend on
  // both.
  auto operator<=>(const Cell&) const = default;
};

std::string Text(Cell c) {
  return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")";
}

// One cell text "floor;stairs;scenery" as the island builders read it.
struct CellText {
  // False just for the text "999"; a malformed text still counts as an existing cell.
  bool exists = true;
  // Counted from 1; a tile on floor 1 lies at height 0.
  int floor = 1;
  std::vector<int> stairs;  // directions 1..6
  std::string scenery;
  std::string problem;  // empty when the text is well formed
};

// Stops at the first bad floor or stairs field and returns what has been read so far. The island
// builders use such a result without looking at problem; the table tests are the ones that report
// it.
CellText ParseCell(const std::string& text, const std::set<std::string>& knownScenery) {
  CellText c;
  if (text.empty()) return c;  // a plain one-floor cell
  const auto fields = Split(text, ';');
  // Tested before the number of fields, because a missing cell needs neither stairs nor scenery:
  // "999" on its own is complete.
  if (fields[0] == "999") {
    c.exists = false;
    return c;
  }
  if (fields.size() < 2) {
    c.problem = "a cell text needs a floor and a stairs field, got \"" + text + "\"";
    return c;
  }
  const auto floor = ToInt(fields[0]);
  if (!floor || *floor < 1) {
    c.problem = "floor must be 999 or an integer of at least 1, got \"" + fields[0] + "\"";
    return c;
  }
  c.floor = *floor;
  // A lone "0" means no stairs. "2;1,4" gives floor 2 and the directions 1 and 4, whereas a 0
  // inside a longer list, as in "0,3", is an error.
  if (fields[1] != "0") {
    for (const auto& piece : Split(fields[1], ',')) {
      const auto d = ToInt(piece);
      if (!d || *d < 1 || *d > 6) {
        c.problem = "stair directions must be 1..6 or \"0\", got \"" + fields[1] + "\"";
        return c;
      }
      c.stairs.push_back(*d);
    }
  }
  if (fields.size() >= 3) c.scenery = fields[2];
  if (fields.size() > 3) c.problem = "too many fields in \"" + text + "\"";
  // Neither this check nor the one before it returns early, so a text with both problems reports
  // the unknown scenery.
  if (!c.scenery.empty() && !knownScenery.count(c.scenery)) c.problem = "unknown scenery \"" + c.scenery + "\"";
  return c;
}

// ---------------------------------------------------------------------------------------------
// Hex grid: islands as the game's grid manager walks them, on odd-row offset cells.

struct GridCell {
  int floor = 1;
  std::vector<int> entrances;  // stair direction - 1
  std::string scenery;
};
using Grid = std::map<Cell, GridCell>;

// Odd rows are shifted by half a cell and need their own offsets. y & 1 also works for the
// player's negative rows: -1 & 1 is 1, while -1 % 2 would be -1 and no valid index.
const std::array<engine::Vector2Int, 6>& Directions(Cell c) {
  return HexPathNode::Direction[static_cast<std::size_t>(c.y & 1)];
}

// A grid put into HexGridManager, every cell walkable, for as long as it lives.
class Walkable {
 public:
  explicit Walkable(const Grid& grid) {
    // HexGridManager is static, so this object stands for the one grid there is. A second Walkable
    // alive at the same time would share it, and the first to be destroyed would take the grid
    // from the other.
    HexGridManager::Init();
    for (const auto& [cell, g] : grid)
      HexGridManager::AddHexNode({cell.x, cell.y}, g.floor, g.entrances, ConstUtils::HexGrid_WalkLayer);
  }
  ~Walkable() { HexGridManager::UnInit(); }
  // Not copyable: the destructor of a copy would tear down the grid while the original still uses
  // it.
  Walkable(const Walkable&) = delete;
  Walkable& operator=(const Walkable&) = delete;

  // The cells a unit on `c` may step to.
  std::vector<Cell> Steps(Cell c) const {
    std::vector<Cell> out;
    // The node is used directly, so c must be a cell of the grid given to the constructor. Floors
    // and stairs are judged by the game's own FindNeighbors, not by a second rule kept here.
    for (const HexPathNode* n : HexGridManager::GetHexNode({c.x, c.y})->FindNeighbors())
      out.push_back({n->position.x, n->position.y});
    return out;
  }

  std::set<Cell> Reachable(Cell from) const {
    // The starting cell counts as reached, so a result as large as the grid means that no cell is
    // cut off.
    std::set<Cell> seen{from};
    std::queue<Cell> open;
    open.push(from);
    while (!open.empty()) {
      const Cell c = open.front();
      open.pop();
      // insert reports true just for the first visit, so a cell enters the queue once and the
      // search ends even where paths run in circles.
      for (Cell n : Steps(c))
        if (seen.insert(n).second) open.push(n);
    }
    return seen;
  }
};

// Height is y. The camera test reuses this type for positions, angles and offsets.
struct Point3 {
  double x, y, z;
};

// Top tile of a cell on the game's pointy-top layout (the origin cancels out of every distance).
Point3 TopTile(Cell c, int floor) {
  const Layout layout(Layout::pointy, ConstUtils::HexGridSize, Point(0, 0));
  const Point p = layout.HexToPixel(HexExtension::OffsetToCube({c.x, c.y}));
  // The flat layout's second axis becomes z, as y is taken by the height. Floor 1 gives 0 and
  // floor 3 gives two tile heights.
  return {p.x, kTileHeight * (floor - 1), p.y};
}

double Distance(const Grid& grid, Cell a, Cell b) {
  // at() throws for a cell outside the grid, so both cells must be in it. The distance is measured
  // in space: tiles 3 apart on the flat and 4 in height are 5 apart, so a difference in floors
  // uses up melee reach.
  const Point3 p = TopTile(a, grid.at(a).floor), o = TopTile(b, grid.at(b).floor);
  return std::sqrt((p.x - o.x) * (p.x - o.x) + (p.y - o.y) * (p.y - o.y) + (p.z - o.z) * (p.z - o.z));
}

// ---------------------------------------------------------------------------------------------
// The shipped data, loaded once.

struct Shipped {
  // Collected during loading and reported by the first test, so that one run can name several
  // broken tables.
  std::vector<std::string> loadErrors;
  // What the loaders wrote to the log at level Error or Exception, including problems that did not
  // end in an exception.
  std::vector<std::string> loggedErrors;
  // Shared ownership lets the rows outlive the tables they came from, which are reset as soon as
  // loading is over.
  std::vector<std::shared_ptr<ConfUnitBasic>> kinds;
  std::vector<std::shared_ptr<ConfUnitGrowth>> growth;
  std::vector<std::shared_ptr<ConfUnitOutside>> outside;
  std::vector<std::shared_ptr<ConfSkillModel>> skills;
  std::vector<std::shared_ptr<ConfLevels>> levels;
  std::vector<std::shared_ptr<ConfPlayerIsLandLineup>> startArmy;
  std::vector<std::shared_ptr<ConfMap>> maps;
  std::vector<std::shared_ptr<ConfTask>> tasks;
  std::vector<std::shared_ptr<ConfCondition>> conditions;
  std::vector<std::shared_ptr<ConfExpLevel>> expLevels;
  std::vector<std::shared_ptr<ConfPlayerUpgrade>> upgrades;
  std::vector<std::shared_ptr<ConfRes>> res;
  std::vector<std::shared_ptr<ConfEarlyStageDrawCard>> earlyDraws;
  std::vector<std::shared_ptr<ConfSeaArea>> seaAreas;
  std::vector<std::shared_ptr<ConfLottery>> lotteries;
  std::vector<std::shared_ptr<ConfStamina>> stamina;
  std::vector<std::shared_ptr<ConfGenRuleLineup>> genRules;
  std::vector<std::shared_ptr<ConfBatchTerrainRule>> batchRules;
  std::map<int, std::vector<std::shared_ptr<ConfIsLandLineup>>> lineups;         // by level
  std::map<int, std::vector<std::shared_ptr<ConfIsLandTerrain>>> terrains;       // by terrain id
  std::map<int, std::vector<std::shared_ptr<ConfPlayerIsLandTerrain>>> islands;  // by map id
  std::map<std::string, Json> settings;                                          // by class name

  // Returns the first row with this ID, or null; the rows stay the owners. The linear search does
  // not rely on sorted or gapless IDs, since several tests exist to establish just that.
  template <class T>
  static const T* Find(const std::vector<std::shared_ptr<T>>& rows, int id) {
    for (const auto& r : rows)
      if (r->ID == id) return r.get();
    return nullptr;
  }
  const ConfUnitBasic* Kind(int id) const { return Find(kinds, id); }
  // A unit key is kind x 100 + level: 302 is kind 3 at level 2.
  const ConfUnitGrowth* Growth(int key) const { return Find(growth, key); }
  const ConfLevels* Level(int id) const { return Find(levels, id); }
  // The row's ID is the level it belongs to, whereas the next lookup goes by terrain id.
  const ConfGenRuleLineup* Rule(int level) const { return Find(genRules, level); }
  const ConfBatchTerrainRule* Batch(int terrain) const { return Find(batchRules, terrain); }
  const ConfMap* Map(int id) const { return Find(maps, id); }
  const Json& Setting(const std::string& cls) const {
    // Static because a reference to it is returned. A settings class that did not load looks like
    // an empty object, so value() falls back to the default given by the test.
    static const Json none = Json::object();
    auto it = settings.find(cls);
    return it == settings.end() ? none : it->second;
  }

  std::set<std::string> Scenery() const {
    std::set<std::string> names;
    const Json& list = Setting("GameConfig").value("TerrainDecorationList", Json::array());
    // Entries of another type are passed over, so cells that name them are reported as unknown
    // scenery.
    for (const auto& n : list)
      if (n.is_string()) names.insert(n.get<std::string>());
    return names;
  }

  // The default island of a map as the map grid builds it: cells (col - 1, -row ID).
  Grid DefaultIsland(int mapId) const {
    Grid grid;
    const ConfMap* map = Map(mapId);
    auto it = islands.find(mapId);
    // An unknown map gives an empty grid instead of an error; the tests that build on it check for
    // that themselves.
    if (!map || it == islands.end()) return grid;
    const auto scenery = Scenery();
    for (const auto& row : it->second)
      for (int col = 1; col <= map->Size; ++col) {
        const CellText c = ParseCell(row->GetColInfo(col), scenery);
        if (!c.exists) continue;
        GridCell g{c.floor, {}, c.scenery};
        // The table counts stair directions from 1 to 6 and the grid code from 0 to 5, so
        // direction 4 is stored as 3.
        for (int d : c.stairs) g.entrances.push_back(d - 1);
        // Row 2, column 3 becomes (2, -2). Player rows lie at y = -1 and below, clear of the enemy
        // rows.
        grid[{col - 1, -row->ID}] = g;
      }
    return grid;
  }

  std::vector<Cell> AwardList() const {
    std::vector<Cell> cells;
    for (const auto& e : Setting("GameConfig").value("TerrainGridList", Json::array())) {
      const auto parts = Split(e.is_string() ? e.get<std::string>() : "", ',');
      const auto x = parts.size() == 2 ? ToInt(parts[0]) : std::nullopt;
      const auto y = parts.size() == 2 ? ToInt(parts[1]) : std::nullopt;
      // "3,0" becomes (3, -1), a cell of the island's first row. A malformed entry is kept as a
      // marker cell instead of being dropped, because the position in the list decides when a cell
      // is added and is named in the messages.
      cells.push_back(x && y ? Cell{*x, -*y - 1} : Cell{INT_MIN, INT_MIN});
    }
    return cells;
  }

  // The player's island of map 1 while playing `level`: the default island plus the award cells
  // added after each won level before it.
  Grid PlayerIsland(int level) const {
    Grid grid = DefaultIsland(1);
    const auto awards = AwardList();
    // Starts at 2 because level 1 is played on the default island as it is. A gap in the level
    // table ends the growth early.
    for (int l = 2; l <= level; ++l) {
      const ConfLevels* conf = Level(l);
      if (!conf) break;
      // The cell count is used as the index into the award list: an island of 20 cells whose next
      // GridsNum is 22 receives entries 20 and 21. index moves on by itself, so a repeated cell,
      // which emplace ignores, cannot hold up the loop.
      for (auto index = grid.size(); index < static_cast<std::size_t>(conf->GridsNum) && index < awards.size(); ++index)
        grid.emplace(awards[index], GridCell{});
    }
    return grid;
  }

  // The enemy island of a level: cells (c - 1, row ID - 1) within the terrain's column count.
  Grid EnemyIsland(int level) const {
    Grid grid;
    // The way to the terrain is level, generator rule, TerrainID, then the batch rule and the
    // terrain table. If a link is missing the result is an empty grid.
    const ConfGenRuleLineup* rule = Rule(level);
    if (!rule) return grid;
    const ConfBatchTerrainRule* batch = Batch(rule->TerrainID);
    auto it = terrains.find(rule->TerrainID);
    if (!batch || it == terrains.end()) return grid;
    const auto scenery = Scenery();
    for (const auto& row : it->second)
      for (int col = 1; col <= std::min(batch->Column, ConfIsLandTerrain::MaxSize); ++col) {
        const CellText c = ParseCell(row->GetColInfo(col), scenery);
        if (!c.exists) continue;
        GridCell g{c.floor, {}, c.scenery};
        for (int d : c.stairs) g.entrances.push_back(d - 1);
        // Row 1 lands at y = 0, directly beyond the player's first row at y = -1. The islands can
        // therefore be merged into one map without a cell of one replacing a cell of the other.
        grid[{col - 1, row->ID - 1}] = g;
      }
    return grid;
  }

  // Enemy units of a level: cell -> unit key.
  std::map<Cell, int> EnemyUnits(int level) const {
    std::map<Cell, int> units;
    auto it = lineups.find(level);
    if (it == lineups.end()) return units;
    // Reads eleven columns whatever the terrain's width, so that a unit placed outside the island
    // stays visible and can be reported. A key of 0 is an empty place.
    for (const auto& row : it->second)
      for (int col = 1; col <= 11; ++col)
        if (int key = row->GetColInfo(col)) units[{col - 1, row->ID - 1}] = key;
    return units;
  }

  // The starting army in table order: (cell, unit key), columns up to map 1's size.
  std::vector<std::pair<Cell, int>> StartingArmy() const {
    // A list of pairs, not a map: the check of the lineup limit depends on the order in which the
    // units are met.
    std::vector<std::pair<Cell, int>> army;
    const ConfMap* map = Map(1);
    for (const auto& row : startArmy)
      for (int col = 1; map && col <= map->Size; ++col)
        if (int key = row->GetColInfo(col)) army.push_back({{col - 1, -row->ID}, key});
    return army;
  }

  int Power(const std::vector<int>& keys) const {
    // Keys without a growth row add nothing to the sum; EveryUnitKeyTheGameMeetsIsDescribed is
    // where they are reported.
    int sum = 0;
    for (int key : keys)
      if (const auto* g = Growth(key)) sum += g->CombatAbility;
    return sum;
  }
};

// Turns log output into data: entries at Error and Exception are kept as text, lower levels are
// dropped. The list is held by reference and must outlive the logger that uses this sink.
class LoadCapture : public engine::ILogSink {
 public:
  explicit LoadCapture(std::vector<std::string>& errors) : errors_(errors) {}
  void Write(const engine::LogEntry& entry) override {
    if (entry.level == engine::LogLevel::Error || entry.level == engine::LogLevel::Exception)
      errors_.push_back(entry.text);
  }

 private:
  std::vector<std::string>& errors_;
};

template <class T>
std::vector<std::shared_ptr<T>> FromBundles(Shipped& s, const std::string& name) {
  try {
    // The table name is static state of T and has to be set before GetAll. This is how one row
    // class serves a family of numbered tables, such as ConfIsLandLineup1 and ConfIsLandLineup2,
    // one after the other.
    T::ResetTableName(name);
    auto rows = T::GetAll();
    // An empty table raises no exception, so it is recorded here; otherwise the loops over its
    // rows would pass without checking anything.
    if (rows.empty()) s.loadErrors.push_back(name + ": no rows");
    return rows;
  } catch (const ConfLoadError& e) {
    s.loadErrors.push_back(e.what());
    return {};
  }
}

template <class T>
std::vector<std::shared_ptr<T>> FromResources(Shipped& s, const std::string& path) {
  // Looked up first, so that a missing file is reported with its path instead of reaching the
  // loader.
  if (!engine::BuiltinResources::Current()->Locate(path)) {
    s.loadErrors.push_back(path + ": missing from the built-in resources");
    return {};
  }
  try {
    T::ResetTableName(path);
    auto rows = T::GetAllByResources();
    if (rows.empty()) s.loadErrors.push_back(path + ": no rows");
    return rows;
  } catch (const ConfLoadError& e) {
    s.loadErrors.push_back(e.what());
    return {};
  }
}

// Clears the static state of the row classes that SetUpTestSuite loads. A class added there needs
// a line here too, or its rows and table name would carry over into other tests of the process.
void ResetTables() {
  ConfUnitBasic::ResetForTests();
  ConfUnitGrowth::ResetForTests();
  ConfUnitOutside::ResetForTests();
  ConfSkillModel::ResetForTests();
  ConfLevels::ResetForTests();
  ConfPlayerIsLandLineup::ResetForTests();
  ConfPlayerIsLandTerrain::ResetForTests();
  ConfMap::ResetForTests();
  ConfTask::ResetForTests();
  ConfCondition::ResetForTests();
  ConfExpLevel::ResetForTests();
  ConfPlayerUpgrade::ResetForTests();
  ConfRes::ResetForTests();
  ConfEarlyStageDrawCard::ResetForTests();
  ConfSeaArea::ResetForTests();
  ConfLottery::ResetForTests();
  ConfStamina::ResetForTests();
  ConfGenRuleLineup::ResetForTests();
  ConfBatchTerrainRule::ResetForTests();
  ConfIsLandLineup::ResetForTests();
  ConfIsLandTerrain::ResetForTests();
}

// Names the JSON files under Settings/ and the keys of Shipped::settings. A class added here also
// needs its fields in SettingsAssetsHoldExactlyTheirFields, or its content goes unchecked.
const char* const kSettingsClasses[] = {"GameConfig", "CameraConfig", "PlayerConfig", "UserDefaultConfig",
                                        "CurveConfig"};

class ShippedDataTest : public ::testing::Test {
 protected:
  // Runs once before the first test. The order matters: log sink and asset roots first, then the
  // plain tables, then the numbered tables, whose names are derived from rows already loaded.
  static void SetUpTestSuite() {
    store_ = std::make_unique<engine::AssetStore>();
    resources_ = std::make_unique<engine::BuiltinResources>();
    data_ = std::make_unique<Shipped>();
    Shipped& s = *data_;
    // Lives on the stack, so the current logger is set back to null at the end of this function,
    // before the object is gone.
    engine::Logger logger;
    logger.AddSink(std::make_shared<LoadCapture>(s.loggedErrors));
    engine::Logger::SetCurrent(&logger);
    if (!store_->Initialize(std::filesystem::path(HEX_SOURCE_DIR) / "data" / "bundles"))
      s.loadErrors.push_back("data/bundles/versions.json: the asset bundles cannot be indexed");
    resources_->SetRoot(std::filesystem::path(HEX_SOURCE_DIR) / "data" / "resources");
    // The loaders read through the current store and resources, so both must be in place before
    // the first table is asked for.
    engine::AssetStore::SetCurrent(store_.get());
    engine::BuiltinResources::SetCurrent(resources_.get());
    // Drops rows and table names that other tests in the process may have left in the static
    // tables.
    ResetTables();

    s.kinds = FromBundles<ConfUnitBasic>(s, "ConfUnitBasic");
    s.growth = FromBundles<ConfUnitGrowth>(s, "ConfUnitGrowth");
    s.outside = FromBundles<ConfUnitOutside>(s, "ConfUnitOutside");
    s.skills = FromBundles<ConfSkillModel>(s, "ConfSkillModel");
    s.levels = FromBundles<ConfLevels>(s, "ConfLevels");
    s.startArmy = FromBundles<ConfPlayerIsLandLineup>(s, "ConfPlayerIsLandLineup");
    s.maps = FromBundles<ConfMap>(s, "ConfMap");
    s.tasks = FromBundles<ConfTask>(s, "ConfTask");
    s.conditions = FromBundles<ConfCondition>(s, "ConfCondition");
    s.expLevels = FromBundles<ConfExpLevel>(s, "ConfExpLevel");
    s.upgrades = FromBundles<ConfPlayerUpgrade>(s, "ConfPlayerUpgrade");
    s.res = FromBundles<ConfRes>(s, "ConfRes");
    s.earlyDraws = FromBundles<ConfEarlyStageDrawCard>(s, "ConfEarlyStageDrawCard");
    s.seaAreas = FromBundles<ConfSeaArea>(s, "ConfSeaArea");
    s.lotteries = FromBundles<ConfLottery>(s, "ConfLottery");
    s.stamina = FromBundles<ConfStamina>(s, "ConfStamina");
    s.genRules = FromResources<ConfGenRuleLineup>(s, "ConfGenRuleLineup");
    s.batchRules = FromResources<ConfBatchTerrainRule>(s, "ConfBatchTerrainRule");
    // The lineup tables are numbered by level, so ConfLevels must be loaded first; a level whose
    // lineup is missing shows up as a load error.
    for (const auto& level : s.levels)
      s.lineups[level->ID] = FromBundles<ConfIsLandLineup>(s, "ConfIsLandLineup" + std::to_string(level->ID));
    std::set<int> terrainIds;
    // Enemy and player terrains of the rules and the terrains of the batch rules together; the set
    // drops repeated ids, so a shared terrain is loaded once.
    for (const auto& rule : s.genRules) terrainIds.insert({rule->TerrainID, rule->PlayerTerrainID});
    for (const auto& batch : s.batchRules) terrainIds.insert(batch->ID);
    for (int t : terrainIds) {
      s.terrains[t] = FromBundles<ConfIsLandTerrain>(s, "ConfIsLandTerrain" + std::to_string(t));
      // Reads the same terrain through the other route. The rows are thrown away, as the call is
      // made for the errors it may record.
      FromResources<ConfIsLandTerrain>(s, "AutoGenTerrains/ConfIsLandTerrain" + std::to_string(t));
    }
    for (const auto& map : s.maps)
      s.islands[map->ID] = FromBundles<ConfPlayerIsLandTerrain>(s, "ConfPlayerIsLandTerrain" + std::to_string(map->ID));
    for (const char* cls : kSettingsClasses) {
      const std::string path = std::string("Settings/") + cls;
      const auto text = resources_->LoadText(path);
      if (!text) {
        s.loadErrors.push_back(path + ": missing");
        continue;
      }
      try {
        // A syntax error is recorded with its path and the loop goes on, so one broken file does
        // not hide the state of the others.
        s.settings[cls] = engine::json::Parse(*text);
      } catch (const engine::json::Error& e) {
        s.loadErrors.push_back(path + ": " + e.what());
      }
    }
    // The rows in data_ stay alive through their shared pointers; just the static tables are
    // emptied.
    ResetTables();
    engine::Logger::SetCurrent(nullptr);
  }
  static void TearDownTestSuite() {
    // The current pointers are cleared before the objects behind them are destroyed.
    engine::AssetStore::SetCurrent(nullptr);
    engine::BuiltinResources::SetCurrent(nullptr);
    data_.reset();
    resources_.reset();
    store_.reset();
  }
  void SetUp() override {
    // Set again for each test because TearDown clears both pointers; the objects themselves stay
    // alive for the whole suite.
    engine::AssetStore::SetCurrent(store_.get());
    engine::BuiltinResources::SetCurrent(resources_.get());
  }
  void TearDown() override {
    ResetTables();
    engine::AssetStore::SetCurrent(nullptr);
    engine::BuiltinResources::SetCurrent(nullptr);
  }

  const Shipped& D() const { return *data_; }
  const Json& Setting(const std::string& cls) const { return data_->Setting(cls); }

  // Shared by the tests of the suite: GoogleTest makes a new fixture object per test, so data that
  // is loaded once has to be static.
  static inline std::unique_ptr<engine::AssetStore> store_;
  static inline std::unique_ptr<engine::BuiltinResources> resources_;
  static inline std::unique_ptr<Shipped> data_;
};

// ---------------------------------------------------------------------------------------------
// Loading

TEST_F(ShippedDataTest, EveryTableAndSettingsAssetLoadsWithoutError) {
  // ADD_FAILURE does not end the test, so the full list of load errors appears in one run.
  for (const auto& e : D().loadErrors) ADD_FAILURE() << e;
  for (const auto& e : D().loggedErrors) ADD_FAILURE() << "logged while loading: " << e;
  EXPECT_GE(D().levels.size(), 10u) << "ConfLevels: the data set covers at least ten levels";
  // A settings file that is missing leaves the count short of the list of classes.
  EXPECT_EQ(D().settings.size(), std::size(kSettingsClasses));
}

TEST_F(ShippedDataTest, IslandTablesAreOneFileReachableFromBundlesAndResources) {
  struct Family {
    std::string bundleName, resourcePath;
  };
  std::vector<Family> families;
  // The names come from the map keys, so a table that failed to load is still looked for in both
  // places.
  for (const auto& [terrain, rows] : D().terrains)
    families.push_back(
        {"ConfIsLandTerrain" + std::to_string(terrain), "AutoGenTerrains/ConfIsLandTerrain" + std::to_string(terrain)});
  for (const auto& [level, rows] : D().lineups)
    families.push_back(
        {"ConfIsLandLineup" + std::to_string(level), "AutoGenLineups/ConfIsLandLineup" + std::to_string(level)});
  ASSERT_FALSE(families.empty());
  for (const auto& f : families) {
    const engine::AssetEntry* entry = store_->Index().Find(f.bundleName);
    const auto file = resources_->Locate(f.resourcePath);
    ASSERT_TRUE(entry) << f.bundleName << ": not in the asset bundles";
    ASSERT_TRUE(file) << f.resourcePath << ": not in the built-in resources";
    std::error_code ec;
    // equivalent compares the identity of the files, not their content: a link to the same file
    // passes, a copy with equal bytes does not. With ec given, an error in the file system yields
    // false instead of an exception.
    EXPECT_TRUE(std::filesystem::equivalent(entry->file, *file, ec))
        << f.bundleName << " and " << f.resourcePath << " must be the same file, not two copies";
  }
}

// ---------------------------------------------------------------------------------------------
// Unit kinds

TEST_F(ShippedDataTest, KindsWithFixedMeaningsAreUsedOnPurpose) {
  const ConfUnitBasic* special = D().Kind(kSpecialKind);
  ASSERT_TRUE(special) << "ConfUnitBasic: kind 1016 (the starting army's building) is missing";
  EXPECT_EQ(special->Type, kBuilding) << At("ConfUnitBasic", kSpecialKind)
                                      << "must be a building, never a drawable soldier";
  const ConfUnitBasic* tall = D().Kind(3);
  ASSERT_TRUE(tall) << "ConfUnitBasic: kind 3 (the tank whose HP bar rises with its level) is missing";
  EXPECT_EQ(tall->Occupation, 3) << At("ConfUnitBasic", 3) << "kind 3 is the tank";
  // Here the absence of the row is the rule. As a key is kind x 100 + level, it also rules out a
  // kind 5, for which the next test would demand the rows 501 to 505.
  for (int key : {501, 502, 504})
    EXPECT_FALSE(D().Growth(key)) << At("ConfUnitGrowth", key)
                                  << "key reserved for fly-over projectile effects; not used";
}

TEST_F(ShippedDataTest, EveryKindHasFiveLevelsOfSoundNumbers) {
  // Filled along the way and compared after the loops, to show that each type and attack type
  // really occurs in the table.
  std::set<int> types, attackTypes;
  for (const auto& k : D().kinds) {
    const std::string at = At("ConfUnitBasic", k->ID);
    types.insert(k->Type);
    attackTypes.insert(k->AtkType);
    EXPECT_TRUE(k->Type == kSoldier || k->Type == kBuilding || k->Type == kHero) << at << "Type must be 0, 1 or 2";
    EXPECT_TRUE(k->AtkType == kMelee || k->AtkType == kRanged) << at << "AtkType must be 1 or 2";
    EXPECT_TRUE(k->Occupation >= 1 && k->Occupation <= 5) << at << "Occupation must be 1..5";
    EXPECT_FALSE(k->Name.empty()) << at << "Name names the unit's scene object";
    EXPECT_TRUE(k->BodyX > 0 && k->BodyY > 0 && k->BodyZ > 0) << at << "a body scale of 0 hides the model";
    EXPECT_GE(k->AffectedNum, 1) << at;
    // AffectedNum above 1 makes the attack an area attack, which needs an angle above 0 and up to
    // the full circle. For single targets the angle is not checked.
    if (k->AffectedNum > 1) {
      EXPECT_TRUE(k->TriggerAngle > 0 && k->TriggerAngle <= 360) << at << "an area attack needs a cone";
    }
    const bool acts = k->Type != kBuilding;
    if (acts) {
      EXPECT_GT(k->MoveSpeed, 0) << at << "a kind that walks needs MoveSpeed > 0";
      EXPECT_GT(k->AtkRange, 0) << at << "a kind that attacks needs AtkRange > 0";
    }
    for (int lv = 1; lv <= ConstUtils::CurrentUnitMaxLv; ++lv) {
      const int key = k->ID * 100 + lv;
      const ConfUnitGrowth* g = D().Growth(key);
      if (!g) {
        // Reports the missing row and goes on with the next level, as the checks below need the
        // row.
        ADD_FAILURE() << At("ConfUnitGrowth", key) << "missing: every kind needs levels 1 to 5";
        continue;
      }
      const std::string gat = At("ConfUnitGrowth", key);
      EXPECT_TRUE(g->MaxHp > 0 && g->MaxHp <= kExactFloatInt) << gat << "MaxHp must be in 1..16777216";
      EXPECT_FALSE(g->Name.empty()) << gat << "Name is shown on the unit card";
      EXPECT_GT(g->CombatAbility, 0) << gat;
      if (acts) {
        EXPECT_GT(g->AtkSpeed, 0) << gat << "a kind that attacks needs AtkSpeed > 0";
        EXPECT_GT(g->Atk, 0) << gat << "a kind that attacks needs Atk > 0";
        EXPECT_GE(g->AtkCDTime, 0) << gat;
      }
      if (k->Type == kHero) {
        EXPECT_GT(g->Rage, 0) << gat << "a hero needs Rage > 0 to cast its skill";
      }
      // Level 1 has nothing below it. HP and combat power must rise strictly, while Atk may stay
      // equal, which leaves room for buildings that do not attack.
      if (const ConfUnitGrowth* lower = lv > 1 ? D().Growth(key - 1) : nullptr) {
        EXPECT_GT(g->MaxHp, lower->MaxHp) << gat << "a merge must make the unit stronger";
        EXPECT_GE(g->Atk, lower->Atk) << gat;
        EXPECT_GT(g->CombatAbility, lower->CombatAbility) << gat;
      }
      EXPECT_TRUE(Shipped::Find(D().outside, key))
          << At("ConfUnitOutside", key) << "missing: enemies of every key drop coins";
    }
  }
  for (const auto& g : D().growth) {
    // The reverse direction: a growth row must belong to a kind. 101605 splits into kind 1016 and
    // level 5; a key ending in 00 or 06 is refused.
    const int kind = g->ID / 100, lv = g->ID % 100;
    EXPECT_TRUE(D().Kind(kind) && lv >= 1 && lv <= ConstUtils::CurrentUnitMaxLv)
        << At("ConfUnitGrowth", g->ID) << "names no kind at level 1..5";
  }
  for (const auto& o : D().outside) EXPECT_GE(o->DeathAwardCoinCount, 0) << At("ConfUnitOutside", o->ID);
  EXPECT_EQ(types, (std::set<int>{kSoldier, kBuilding, kHero}))
      << "ConfUnitBasic: soldiers, buildings and heroes are all needed";
  EXPECT_EQ(attackTypes, (std::set<int>{kMelee, kRanged})) << "ConfUnitBasic: melee and ranged kinds are both needed";
}

TEST_F(ShippedDataTest, EveryUnitKeyTheGameMeetsIsDescribed) {
  struct Source {
    std::string where;
    int key;
  };
  std::vector<Source> keys;
  for (const auto& [level, rows] : D().lineups)
    for (const auto& [cell, key] : D().EnemyUnits(level))
      keys.push_back({At("ConfIsLandLineup" + std::to_string(level), cell.y + 1), key});
  // Starting army rows lie at y = -row ID, so the sign is turned back to name the row; enemy rows
  // above use y + 1 for the same purpose.
  for (const auto& [cell, key] : D().StartingArmy()) keys.push_back({At("ConfPlayerIsLandLineup", -cell.y), key});
  // Conditions of type 4 and 5 count units and carry the unit key as their first argument. A row
  // without arguments is left to the condition test.
  for (const auto& c : D().conditions)
    if ((c->Type == 4 || c->Type == 5) && !c->Args.empty()) keys.push_back({At("ConfCondition", c->ID), c->Args[0]});
  ASSERT_FALSE(keys.empty());
  for (const auto& k : keys) {
    EXPECT_TRUE(D().Kind(k.key / 100)) << k.where << "unit key " << k.key << " names no ConfUnitBasic kind";
    EXPECT_TRUE(D().Growth(k.key)) << k.where << "unit key " << k.key << " has no ConfUnitGrowth row";
  }
  // A separate pass, because the row with the coin award is demanded for enemy units, not for the
  // starting army.
  for (const auto& [level, rows] : D().lineups)
    for (const auto& [cell, key] : D().EnemyUnits(level))
      EXPECT_TRUE(Shipped::Find(D().outside, key)) << At("ConfIsLandLineup" + std::to_string(level), cell.y + 1)
                                                   << "enemy key " << key << " has no ConfUnitOutside row";
  const ConfSkillModel* skill = Shipped::Find(D().skills, 1);
  ASSERT_TRUE(skill) << "ConfSkillModel: row 1, the heroes' skill, is missing";
  EXPECT_GT(skill->Dmg, 0) << At("ConfSkillModel", 1);
  EXPECT_GE(skill->Z, 1) << At("ConfSkillModel", 1) << "casting distance of at least one step";
}

// ---------------------------------------------------------------------------------------------
// Levels, islands and awards

TEST_F(ShippedDataTest, LevelsRunFromOneInFileOrderWithSoundRows) {
  const auto& levels = D().levels;
  ASSERT_FALSE(levels.empty());
  int previousGrids = 0;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const ConfLevels& l = *levels[i];
    const std::string at = At("ConfLevels", l.ID);
    // Position and ID must agree because later code here takes the last row as the highest level
    // and finds the row of level i + 1 at index i.
    EXPECT_EQ(l.ID, static_cast<int>(i) + 1) << at << "IDs run 1..N in file order (the last row is the highest level)";
    const auto award = ParsePairs(l.AwardRes, ',', ':');
    // Exactly one kind of goods, and it must be coins; a second pair in the text fails even if it
    // is well formed.
    EXPECT_TRUE(award && award->size() == 1 && award->begin()->first == ConstGoodsID::Coin &&
                award->begin()->second > 0)
        << at << "AwardRes must be 101:<count>, is \"" << l.AwardRes << "\"";
    EXPECT_GE(l.LimitTime, 10.f) << at << "LimitTime well above the 1 s island splice";
    EXPECT_GE(l.GridsNum, previousGrids) << at << "GridsNum never decreases";
    EXPECT_TRUE(l.TreeNum >= 0 && l.TreeNum <= l.GridsNum) << at << "TreeNum must be within 0..GridsNum";
    previousGrids = l.GridsNum;
  }
  // PlayerIsland adds award cells from level 2 on, so the number of level 1 has to describe the
  // default island unchanged.
  EXPECT_EQ(static_cast<std::size_t>(levels.front()->GridsNum), D().DefaultIsland(1).size())
      << At("ConfLevels", 1) << "GridsNum must equal the cell count of map 1's default island";
}

TEST_F(ShippedDataTest, EnemyPowerAndRewardsRiseSmoothly) {
  std::vector<int> power, award;
  for (const auto& l : D().levels) {
    std::vector<int> keys;
    for (const auto& [cell, key] : D().EnemyUnits(l->ID)) keys.push_back(key);
    power.push_back(D().Power(keys));
    const auto pairs = ParsePairs(l->AwardRes, ',', ':');
    // An unreadable award counts as 0, so it cannot rise above the award of the level before and
    // is noticed below.
    award.push_back(pairs && !pairs->empty() ? pairs->begin()->second : 0);
  }
  ASSERT_GE(power.size(), 2u);
  for (std::size_t i = 1; i < power.size(); ++i) {
    const std::string at = At("ConfIsLandLineup" + std::to_string(i + 1), 1);
    // From 100 to 120 the ratio is 1.2 and passes; from 100 to 170 it is 1.7 and fails. A level
    // without power gives 0, which lies outside the range, and avoids the division by zero.
    const double ratio = power[i - 1] > 0 ? static_cast<double>(power[i]) / power[i - 1] : 0;
    EXPECT_TRUE(ratio >= 1.1 && ratio <= 1.6) << at << "enemy combat power " << power[i] << " after " << power[i - 1]
                                              << ": each level must be 10% to 60% stronger than the one before";
    EXPECT_GT(award[i], award[i - 1]) << At("ConfLevels", static_cast<int>(i) + 1) << "the victory award must rise";
  }
  std::vector<int> start;
  for (const auto& [cell, key] : D().StartingArmy()) start.push_back(key);
  // An upper bound by combat power: the enemies of level 1 may together be as strong as the
  // starting army, not stronger.
  EXPECT_LE(power.front(), D().Power(start))
      << "ConfIsLandLineup1: the first level must be winnable with the starting army";
}

TEST_F(ShippedDataTest, AwardCellsGrowTheDefaultIslandCellByCell) {
  const auto awards = D().AwardList();
  const Grid island = D().DefaultIsland(1);
  ASSERT_FALSE(island.empty()) << "ConfPlayerIsLandTerrain1: map 1 has no default island";
  std::set<Cell> seen;
  for (std::size_t i = 0; i < awards.size(); ++i) {
    const std::string at = "GameConfig.TerrainGridList[" + std::to_string(i) + "]: ";
    // INT_MIN is the marker AwardList leaves for an entry it could not read. The test stops here,
    // as the checks below would work on a cell that means nothing.
    ASSERT_NE(awards[i].x, INT_MIN) << at << "must be \"x,y\" with two integers";
    EXPECT_TRUE(seen.insert(awards[i]).second) << at << Text(awards[i]) << " appears twice";
    // The first entries stand for the default island itself, because PlayerIsland uses the current
    // number of cells as the index of the next award. If one of them were a new cell, the island
    // would skip it and later awards would be out of step.
    if (i < island.size()) {
      EXPECT_TRUE(island.count(awards[i])) << at << Text(awards[i]) << " is not a cell of map 1's default island";
    } else {
      bool touches = false;
      // A later cell must border one listed before it, so the island stays connected after each
      // single addition and not just at the end. Which six offsets count as neighbours depends on
      // the row.
      for (const auto& off : Directions(awards[i]))
        touches = touches || seen.count({awards[i].x + off.x, awards[i].y + off.y});
      EXPECT_TRUE(touches) << at << Text(awards[i]) << " does not touch the island it is added to";
    }
  }
  int most = 0;
  for (const auto& l : D().levels) most = std::max(most, l->GridsNum);
  // The largest GridsNum is the number of cells the island has to reach, and PlayerIsland stops
  // where the list ends.
  EXPECT_GE(awards.size(), static_cast<std::size_t>(most))
      << "GameConfig.TerrainGridList: fewer entries than the largest GridsNum";
  const auto scenery = D().Scenery();
  EXPECT_FALSE(scenery.empty()) << "GameConfig.TerrainDecorationList must not be empty";
  for (const auto& name : scenery)
    EXPECT_NE(name.find("Forest"), std::string::npos)
        << "GameConfig.TerrainDecorationList: \"" << name << "\" must be a forest to keep units off";
}

TEST_F(ShippedDataTest, EveryLevelHasItsTerrainRuleAndEnemyLineup) {
  for (const auto& level : D().levels) {
    const int id = level->ID;
    const ConfGenRuleLineup* rule = D().Rule(id);
    ASSERT_TRUE(rule) << At("ConfGenRuleLineup", id) << "missing for this level";
    const ConfBatchTerrainRule* batch = D().Batch(rule->TerrainID);
    ASSERT_TRUE(batch) << At("ConfBatchTerrainRule", rule->TerrainID) << "missing for the terrain of level " << id;
    // count comes first, since at() throws for a terrain that is not in the map.
    EXPECT_TRUE(D().terrains.count(rule->PlayerTerrainID) && !D().terrains.at(rule->PlayerTerrainID).empty())
        << At("ConfGenRuleLineup", id) << "PlayerTerrainID names no terrain table";
    const Grid enemy = D().EnemyIsland(id);
    const auto units = D().EnemyUnits(id);
    const std::string lineup = "ConfIsLandLineup" + std::to_string(id);
    EXPECT_FALSE(units.empty()) << lineup << ": at least one enemy";
    std::map<int, int> placed;
    for (const auto& [cell, key] : units) {
      // The enemy grid holds just the cells within the rule's columns, so a unit further out is
      // reported even if the terrain table has a cell there.
      auto it = enemy.find(cell);
      EXPECT_TRUE(it != enemy.end()) << At(lineup, cell.y + 1) << "unit " << key << " at column " << cell.x + 1
                                     << " stands on no cell of terrain " << rule->TerrainID << " within its "
                                     << batch->Column << " columns";
      if (it != enemy.end()) {
        EXPECT_TRUE(it->second.scenery.empty()) << At(lineup, cell.y + 1) << "unit " << key << " stands on scenery";
      }
      ++placed[key];
    }
    // The lineup generator's area rules describe the same units.
    std::map<int, int> ruled;
    // A key may appear in more than one area, so the counts are added up: "101:2" in front and
    // "101:1,201:1" in the middle give three of 101 and one of 201. An empty area is allowed and
    // adds nothing.
    for (const std::string* area : {&rule->AreaFront, &rule->AreaMid, &rule->AreaRear}) {
      const auto entries = ParsePairs(*area, ',', ':');
      ASSERT_TRUE(entries) << At("ConfGenRuleLineup", id) << "area rule \"" << *area << "\" must be unit:count entries";
      for (const auto& [key, count] : *entries) ruled[key] += count;
    }
    // Comparing whole maps finds units missing on either side as well as different counts.
    EXPECT_EQ(ruled, placed) << At("ConfGenRuleLineup", id) << "area rules and " << lineup << " hold different units";
  }
}

TEST_F(ShippedDataTest, TerrainTablesAndTheirRulesAgree) {
  const auto scenery = D().Scenery();
  for (const auto& [terrain, rows] : D().terrains) {
    const std::string table = "ConfIsLandTerrain" + std::to_string(terrain);
    const ConfBatchTerrainRule* batch = D().Batch(terrain);
    ASSERT_TRUE(batch) << At("ConfBatchTerrainRule", terrain) << "missing for " << table;
    std::vector<int> perRow;
    int cells = 0, decorated = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(rows[i]->ID, static_cast<int>(i) + 1) << table << ": row IDs run 1..N in file order";
      int inRow = 0;
      // Goes through the full width of the table, not just the rule's columns, so that text left
      // beyond the island is found too.
      for (int col = 1; col <= ConfIsLandTerrain::MaxSize; ++col) {
        const std::string text = rows[i]->GetColInfo(col);
        const CellText c = ParseCell(text, scenery);
        EXPECT_TRUE(c.problem.empty()) << At(table, rows[i]->ID) << "Col" << col << ": " << c.problem;
        if (col > batch->Column) {
          // An empty text means a plain cell inside the island. Out here the columns are not read
          // by EnemyIsland, so both an empty text and 999 are accepted.
          EXPECT_TRUE(text.empty() || !c.exists)
              << At(table, rows[i]->ID) << "Col" << col << " lies beyond the terrain's " << batch->Column << " columns";
          continue;
        }
        // The bool adds 0 or 1, which gives the number of cells in this row.
        inRow += c.exists;
        decorated += c.exists && !c.scenery.empty();
      }
      perRow.push_back(inRow);
      cells += inRow;
    }
    const std::string at = At("ConfBatchTerrainRule", terrain);
    EXPECT_EQ(batch->Row, static_cast<int>(rows.size())) << at << "Row must be the terrain's row count";
    std::vector<int> island;
    // "3;4;3" stands for rows of 3, 4 and 3 cells. A piece that is no number becomes -1, which
    // cannot equal a count, so the comparison below reports it.
    for (const auto& piece : Split(batch->island, ';')) island.push_back(ToInt(piece).value_or(-1));
    EXPECT_EQ(island, perRow) << at << "island must list the cells of each row, is \"" << batch->island << "\"";
    EXPECT_EQ(batch->CellCount, cells) << at << "CellCount must be the terrain's cell count";
    EXPECT_EQ(batch->DecorationCount, decorated) << at << "DecorationCount must be the terrain's scenery count";
  }
}

TEST_F(ShippedDataTest, GeneratorRulesNeedNoSecondPass) {
  ASSERT_FALSE(D().batchRules.empty());
  for (const auto& b : D().batchRules) {
    const std::string at = At("ConfBatchTerrainRule", b->ID);
    EXPECT_GE(b->Row, 1) << at << "Row must be at least 1";
    EXPECT_TRUE(b->Column >= 3 && b->Column <= 11) << at << "Column must be 3..11";
    // Integer division raises the share per row by one for every second column: 3 up to column 5,
    // 4 for 6 and 7, 5 for 8 and 9, 6 for 10 and 11. With 5 rows and 8 columns, up to 25 cells are
    // allowed.
    const int minRow = b->Column <= 5 ? 3 : (b->Column - 5 + 1) / 2 + 3;
    EXPECT_LE(b->CellCount, b->Row * minRow)
        << at << "CellCount above Row x " << minRow << " makes the generator wrap around";
    EXPECT_TRUE(b->DecorationCount >= 0 && b->DecorationCount <= b->CellCount) << at;
  }
}

TEST_F(ShippedDataTest, PlayerMapsAreUnlockedAndBuilt) {
  const ConfMap* first = D().Map(1);
  ASSERT_TRUE(first) << "ConfMap: row 1, the starting map, is missing";
  const Json& user = Setting("UserDefaultConfig");
  EXPECT_GE(first->Size, 1) << At("ConfMap", 1) << "Size must be at least 1";
  EXPECT_LE(first->UnlockExpLv, user.value("expLevel", 0)) << At("ConfMap", 1) << "must be unlocked for a new profile";
  const auto scenery = D().Scenery();
  for (const auto& map : D().maps) {
    const std::string table = "ConfPlayerIsLandTerrain" + std::to_string(map->ID);
    EXPECT_TRUE(map->Size >= 1 && map->Size <= 11) << At("ConfMap", map->ID) << "Size must be 1..11";
    // at() is sure to find an entry: loading stores one for each map, an empty list if the table
    // failed.
    const auto& rows = D().islands.at(map->ID);
    EXPECT_FALSE(rows.empty()) << table << ": missing for map " << map->ID;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(rows[i]->ID, static_cast<int>(i) + 1) << table << ": row IDs run 1..N in file order";
      for (int col = 1; col <= std::min(map->Size, 6); ++col) {
        const CellText c = ParseCell(rows[i]->GetColInfo(col), scenery);
        EXPECT_TRUE(c.problem.empty()) << At(table, rows[i]->ID) << "Col" << col << ": " << c.problem;
      }
    }
  }
}

// Melee units must reach every cell they can step to and must not stand still next to a target
// they cannot step to (their in-reach test would hold while no attack is possible).
TEST_F(ShippedDataTest, MeleeReachMatchesTheStepsOfEveryIsland) {
  // Two bounds, because the two checks need opposite worst cases: each step must suit the shortest
  // melee range, and a cell without a step to it must be out of the longest.
  float shortest = 1e9f, longest = 0;
  for (const auto& k : D().kinds)
    if (k->Type != kBuilding && k->AtkType == kMelee) {
      shortest = std::min(shortest, k->AtkRange);
      longest = std::max(longest, k->AtkRange);
      EXPECT_LT(k->AtkRange, kNearestNonNeighbour)
          << At("ConfUnitBasic", k->ID) << "melee AtkRange must stay below 1.5";
    }
  // Without a melee kind shortest would stay at its huge starting value and the reach checks would
  // pass without meaning.
  ASSERT_GT(longest, 0) << "ConfUnitBasic: no melee kind";
  struct Island {
    std::string name;
    Grid grid;
  };
  std::vector<Island> islands;
  for (const auto& level : D().levels) {
    // The two islands are joined as they stand in battle, so the steps across the seam between
    // them are checked too.
    Grid joint = D().PlayerIsland(level->ID);
    for (const auto& [cell, g] : D().EnemyIsland(level->ID)) joint[cell] = g;
    islands.push_back({"level " + std::to_string(level->ID), std::move(joint)});
  }
  for (const auto& map : D().maps) islands.push_back({"map " + std::to_string(map->ID), D().DefaultIsland(map->ID)});
  for (const auto& [name, grid] : islands) {
    // Made inside the loop, so that one island's grid is torn down before the next one is filled
    // in.
    const Walkable walkable(grid);
    for (const auto& [cell, g] : grid) {
      const auto steps = walkable.Steps(cell);
      for (Cell n : steps)
        EXPECT_LE(Distance(grid, cell, n), shortest)
            << name << ": a melee unit on " << Text(cell) << " cannot hit " << Text(n) << " though it can step there";
      // Direct neighbours differ by at most 1 in x and y, so looking two cells out also takes in
      // the ring behind them, where a wrong reach would show.
      for (int dx = -2; dx <= 2; ++dx)
        for (int dy = -2; dy <= 2; ++dy) {
          const Cell other{cell.x + dx, cell.y + dy};
          // The order of the tests matters: Distance throws for a cell that is not in the grid, so
          // its presence is checked first.
          if (other == cell || !grid.count(other) || Distance(grid, cell, other) > longest) continue;
          EXPECT_TRUE(std::find(steps.begin(), steps.end(), other) != steps.end())
              << name << ": " << Text(other) << " is within melee reach of " << Text(cell)
              << " but no step leads there";
        }
    }
  }
}

TEST_F(ShippedDataTest, EveryCellOfALevelCanBeWalkedToFromEveryOther) {
  for (const auto& level : D().levels) {
    Grid joint = D().PlayerIsland(level->ID);
    for (const auto& [cell, g] : D().EnemyIsland(level->ID)) joint[cell] = g;
    ASSERT_FALSE(joint.empty());
    const Walkable walkable(joint);
    // Tries each cell as a start and does not assume that a step can be taken back, so a place
    // that can be left but not entered again is found as well.
    for (const auto& [from, g] : joint) {
      const auto reached = walkable.Reachable(from);
      if (reached.size() == joint.size()) continue;
      for (const auto& [to, h] : joint)
        if (!reached.count(to))
          ADD_FAILURE() << "level " << level->ID << ": no path from " << Text(from) << " to " << Text(to);
      // Lists what the first bad start cannot reach and then leaves the level; other starts would
      // mostly repeat the same gap.
      break;
    }
  }
}

// ---------------------------------------------------------------------------------------------
// New profile, lobby and draws

TEST_F(ShippedDataTest, StartingArmyStandsOnFreeCellsWithinTheLimit) {
  const auto army = D().StartingArmy();
  ASSERT_FALSE(army.empty()) << "ConfPlayerIsLandLineup: a new player needs a starting army";
  const Grid island = D().DefaultIsland(1);
  const Json& user = Setting("UserDefaultConfig");
  const auto* upgrade = Shipped::Find(D().upgrades, user.value("expLevel", 0));
  ASSERT_TRUE(upgrade) << "ConfPlayerUpgrade: no row for the starting experience level";
  // Replays the count of lined-up units in table order, while weighted gathers the totals that the
  // settings text must name.
  int linedUp = 0;
  std::map<int, int> weighted;
  for (const auto& [cell, key] : army) {
    const std::string at = At("ConfPlayerIsLandLineup", -cell.y);
    auto it = island.find(cell);
    EXPECT_TRUE(it != island.end()) << at << "unit " << key << " at column " << cell.x + 1
                                    << " stands on no cell of map 1";
    if (it != island.end()) {
      EXPECT_TRUE(it->second.scenery.empty()) << at << "unit " << key << " stands on scenery";
    }
    const int kind = key / 100, lv = key % 100;
    EXPECT_TRUE(lv >= 1 && lv <= ConstUtils::CurrentUnitMaxLv) << at << "unit " << key << " has no level 1..5";
    if (kind == kSpecialKind) {
      EXPECT_LT(linedUp, upgrade->LineupLimit)
          << at << "kind 1016 after the lineup limit lifts the limit for later units";
    }
    // Ordinary units stop counting once linedUp equals the limit, but kind 1016 still counts. With
    // a limit of 5 a 1016 at that point would make it 6, the inequality would hold again, and
    // later units would go on counting. This is why the check above wants 1016 before the limit.
    if (kind == kSpecialKind || linedUp != upgrade->LineupLimit) ++linedUp;
    // A level counts double the one below it: 1, 2, 4, 8, 16 for levels 1 to 5. Two units of level
    // 1 and one of level 3 give 2 + 4 = 6. The clamp keeps the shift from going negative for a key
    // with level 0.
    weighted[kind] += 1 << std::clamp(lv - 1, 0, ConstUtils::CurrentUnitMaxLv);
  }
  // This text separates its entries with semicolons, unlike the goods and award texts, which use
  // commas.
  const auto named = ParsePairs(Setting("GameConfig").value("startLineUP", ""), ';', ':');
  ASSERT_TRUE(named) << "GameConfig.startLineUP must be kind:count entries separated by ';'";
  EXPECT_EQ(*named, weighted)
      << "GameConfig.startLineUP must name the starting army's kinds and (level-weighted) counts";
}

TEST_F(ShippedDataTest, DrawsAreBoughtWithGoldAndEarlyDrawsOfferSoldiers) {
  const ConfRes* price = Shipped::Find(D().res, 1);
  ASSERT_TRUE(price) << "ConfRes: row 1, the draw price's goods, is missing";
  EXPECT_EQ(price->resID, ConstGoodsID::Coin) << At("ConfRes", 1) << "the draw is paid in gold (101)";
  for (const auto& r : D().res)
    EXPECT_TRUE(r->resID == ConstGoodsID::Coin || r->resID == ConstGoodsID::Stamina)
        << At("ConfRes", r->ID) << "names no goods";
  struct Cost {
    std::string where, text;
  };
  // Gathers the cost texts of two tables with their origin, so that one loop can check them by the
  // same rule.
  std::vector<Cost> costs;
  for (const auto& a : D().seaAreas) {
    costs.push_back({At("ConfSeaArea", a->ID) + "cost", a->cost});
    costs.push_back({At("ConfSeaArea", a->ID) + "cost_vip", a->cost_vip});
  }
  for (const auto& c : D().lotteries) costs.push_back({At("ConfLottery", c->ID) + "ChestCost", c->ChestCost});
  for (const auto& c : costs) {
    // Here the semicolon stands between id and amount: "1;50" is row 1 of ConfRes and 50 of its
    // goods. The id is a row number of ConfRes, not the goods id itself.
    const auto pair = ParsePairs(c.text, ',', ';');
    EXPECT_TRUE(pair && pair->size() == 1 && Shipped::Find(D().res, pair->begin()->first) && pair->begin()->second > 0)
        << c.where << " \"" << c.text << "\" must be a ConfRes row and an amount";
  }
  ASSERT_FALSE(D().earlyDraws.empty());
  for (std::size_t i = 0; i < D().earlyDraws.size(); ++i) {
    const auto& draw = *D().earlyDraws[i];
    const std::string at = At("ConfEarlyStageDrawCard", draw.ID);
    EXPECT_EQ(draw.ID, static_cast<int>(i) + 1) << at << "draw numbers run 1..N (a gap ends the early draws)";
    const auto pieces = Split(draw.ExpectSoldierType, ';');
    EXPECT_FALSE(draw.ExpectSoldierType.empty()) << at << "lists no kind";
    for (const auto& p : pieces) {
      const auto kind = ToInt(p);
      // A piece that is no number leaves the pointer null and is reported by the same check as an
      // unknown kind.
      const ConfUnitBasic* k = kind ? D().Kind(*kind) : nullptr;
      EXPECT_TRUE(k && k->Type == kSoldier) << at << "\"" << p << "\" is not a soldier kind (Type 0)";
    }
  }
}

TEST_F(ShippedDataTest, EveryExperienceLevelHasItsUpgradeRow) {
  const auto& exp = D().expLevels;
  ASSERT_FALSE(exp.empty());
  for (std::size_t i = 0; i < exp.size(); ++i) {
    const std::string at = At("ConfExpLevel", exp[i]->ID);
    EXPECT_EQ(exp[i]->ID, static_cast<int>(i) + 1) << at << "levels run 1..N";
    if (i > 0) {
      EXPECT_GT(exp[i]->Exp, exp[i - 1]->Exp) << at << "Exp must rise";
    }
    const auto* up = Shipped::Find(D().upgrades, exp[i]->ID);
    // Asserted rather than expected, since the row is dereferenced right after.
    ASSERT_TRUE(up) << At("ConfPlayerUpgrade", exp[i]->ID) << "missing for a level the profile can hold";
    EXPECT_GE(up->LineupLimit, 1) << At("ConfPlayerUpgrade", up->ID);
    for (int task : up->TaskIds) {
      const ConfTask* t = Shipped::Find(D().tasks, task);
      EXPECT_TRUE(t && t->Branch == 2 && t->Type == 2)
          << At("ConfPlayerUpgrade", up->ID) << "task " << task << " must be a level task (Branch 2, Type 2)";
    }
  }
  // The largest int as the last threshold means that experience held in an int cannot exceed it,
  // so no row beyond the table is needed.
  EXPECT_EQ(exp.back()->Exp, INT_MAX) << At("ConfExpLevel", exp.back()->ID) << "the last level must never be left";
  for (const auto& map : D().maps)
    EXPECT_TRUE(map->UnlockExpLv >= 1 && map->UnlockExpLv <= static_cast<int>(exp.size()))
        << At("ConfMap", map->ID) << "UnlockExpLv names no level";
}

TEST_F(ShippedDataTest, TaskChainEndsAndEveryConditionCanBeMet) {
  const auto& tasks = D().tasks;
  ASSERT_FALSE(tasks.empty());
  // The last row stands for the highest level; the test of the level table establishes that order.
  // In the same way the number of experience rows is taken as the highest experience level.
  const int maxLevel = D().levels.empty() ? 0 : D().levels.back()->ID;
  const int maxExp = static_cast<int>(D().expLevels.size());
  for (const auto& t : tasks) {
    const std::string at = At("ConfTask", t->ID);
    const ConfCondition* c = Shipped::Find(D().conditions, t->ConditionID);
    EXPECT_TRUE(t->ConditionID != 0 && c) << at << "ConditionID " << t->ConditionID << " names no ConfCondition row";
    EXPECT_TRUE(t->Branch == 1 || t->Branch == 2) << at << "Branch must be 1 or 2";
    EXPECT_TRUE(t->Type == 1 || t->Type == 2) << at << "Type must be 1 or 2";
    EXPECT_FALSE(t->TaskName.empty()) << at;
    const auto rewards = ParsePairs(t->Rewards, ',', ':');
    EXPECT_TRUE(rewards && !rewards->empty())
        << at << "Rewards \"" << t->Rewards << "\" must be id:count pairs, each id once";
    if (rewards) {
      for (const auto& [goods, count] : *rewards)
        EXPECT_TRUE((goods == ConstGoodsID::Coin || goods == ConstGoodsID::Stamina) && count > 0)
            << at << "reward " << goods << ":" << count;
    }
    if (t->Branch == 2) {
      EXPECT_EQ(t->PostTask, 0) << at << "level tasks are not chained";
    }
  }
  for (const auto& c : D().conditions) {
    const std::string at = At("ConfCondition", c->ID);
    EXPECT_TRUE(c->Type >= 1 && c->Type <= 5) << at << "Type must be 1..5";
    EXPECT_TRUE(c->Operator >= 0 && c->Operator <= 5) << at << "Operator must be 0..5";
    // Types 3 to 5 count something and need a key and a number; types 1 and 2 compare one number.
    const bool counter = c->Type >= 3;
    if (c->Args.size() != (counter ? 2u : 1u)) {
      ADD_FAILURE() << at << (counter ? "a counter needs a key and a number" : "needs one number");
      // With the wrong number of arguments the positions read below would not mean what they
      // should, or would not exist.
      continue;
    }
    // The last argument is the required number in both forms: the sole one for types 1 and 2, the
    // second one for counters.
    const int required = c->Args.back();
    if (c->Type == 1) {
      EXPECT_TRUE(required >= 1 && required <= maxExp) << at << "experience level out of reach";
    }
    if (c->Type == 2) {
      EXPECT_TRUE(required >= 1 && required <= maxLevel) << at << "level out of reach";
    }
    if (c->Type == 3) {
      EXPECT_TRUE(c->Args[0] == ConstGoodsID::Coin || c->Args[0] == ConstGoodsID::Stamina) << at << "counts no goods";
    }
    if (c->Type >= 4) {
      EXPECT_TRUE(D().Growth(c->Args[0])) << at << "counts unit key " << c->Args[0] << " that does not exist";
    }
    if (counter) {
      EXPECT_GT(required, 0) << at;
    }
  }
  // The main chain from the lowest task id runs through Branch 1 tasks to a PostTask of 0.
  const ConfTask* t =
      (*std::min_element(tasks.begin(), tasks.end(), [](auto& a, auto& b) { return a->ID < b->ID; })).get();
  std::set<int> chain;
  while (t && t->PostTask != 0) {
    // insert fails on a task already visited. The assertion then leaves the test, which is what
    // ends the walk if the chain runs in a circle.
    ASSERT_TRUE(chain.insert(t->ID).second) << At("ConfTask", t->ID) << "the main chain loops";
    EXPECT_EQ(t->Branch, 1) << At("ConfTask", t->ID) << "a main task must have Branch 1";
    const ConfTask* next = Shipped::Find(tasks, t->PostTask);
    ASSERT_TRUE(next) << At("ConfTask", t->ID) << "PostTask " << t->PostTask << " names no task";
    t = next;
  }
  ASSERT_TRUE(t);
  // The loop stops at the task whose PostTask is 0 before recording it, so the end of the chain is
  // added here.
  chain.insert(t->ID);
  // The other direction: a Branch 1 task that nothing leads to would not come up in play through
  // the chain.
  for (const auto& task : tasks)
    if (task->Branch == 1) {
      EXPECT_TRUE(chain.count(task->ID)) << At("ConfTask", task->ID) << "is not on the main chain";
    }
}

// ---------------------------------------------------------------------------------------------
// Settings assets

struct SettingsShape {
  const char* cls;
  // Field name and expected JSON type; number_float stands for a number of either form.
  std::vector<std::pair<const char*, Json::value_t>> fields;
};

bool SameKind(const Json& v, Json::value_t want) {
  // A decimal setting may be written as 1 as well as 1.0, so whole numbers pass too. The reverse
  // is refused: 1.0 is no integer field.
  if (want == Json::value_t::number_float) return v.is_number();
  if (want == Json::value_t::number_integer) return v.is_number_integer();
  return v.type() == want;
}

TEST_F(ShippedDataTest, SettingsAssetsHoldExactlyTheirFields) {
  using V = Json::value_t;
  constexpr V num = V::number_float, integer = V::number_integer, text = V::string, flag = V::boolean, list = V::array,
              object = V::object;
  const std::vector<SettingsShape> shapes = {
      {"GameConfig",
       {{"isDebugUser", flag},
        {"BattleOverShowVictoryDuration", num},
        {"UIMainBtnAniDuration", num},
        {"TerrainGridList", list},
        {"TerrainDecorationList", list},
        {"startLineUP", text},
        {"Url_Privacy", text},
        {"Url_Service", text},
        {"GMServerIP", text},
        {"GM_Local", text},
        {"IP_Morvik", text},
        {"IP_Tasslo", text},
        {"IP_Quennet", text},
        {"GM_Http_Url", text},
        {"UserId", text},
        {"TempLateUserIds", list}}},
      {"CameraConfig",
       {{"DefaultCameraInfo", object},
        {"BattleCameraInfo", object},
        {"LineUpCameraInfo", object},
        {"LobbyPosList", list},
        {"BattlePosList", list},
        {"LineupPosList", list},
        {"LineupPosList1", list},
        {"RelativePosition", list},
        {"FleetPreviewDuration", num},
        {"TransitionDuration", num}}},
      {"PlayerConfig", {{"MoveDelta", num}, {"JumpHeight", num}, {"HexGridRow", integer}, {"HexGridCol", integer}}},
      {"UserDefaultConfig",
       {{"level", integer},
        {"mapId", integer},
        {"expLevel", integer},
        {"DefaultGoods", text},
        {"UserName", text},
        {"UserID", integer},
        {"Exp", integer},
        {"SoundVolume", num},
        {"Vibration", flag},
        {"LanguageType", text}}},
      {"CurveConfig", {{"BoxingSkillCurve", object}}},
  };
  for (const auto& shape : shapes) {
    const Json& s = Setting(shape.cls);
    ASSERT_TRUE(s.is_object()) << "Settings/" << shape.cls << ".json must be one object";
    std::set<std::string> expected;
    for (const auto& [name, kind] : shape.fields) {
      expected.insert(name);
      // Asserted before the lookup on the next line, because reading a missing key from a const
      // object is not allowed.
      ASSERT_TRUE(s.contains(name)) << shape.cls << "." << name << " is missing";
      EXPECT_TRUE(SameKind(s[name], kind)) << shape.cls << "." << name << " has the wrong JSON type";
    }
    // Together with the loop above this compares both ways: a misspelt field is reported as
    // missing, and a leftover one as unknown.
    for (const auto& [name, value] : s.items())
      EXPECT_TRUE(expected.count(name)) << shape.cls << "." << name << " is not a field of the class";
  }
}

bool IsLoopbackOrEmpty(const std::string& address) {
  if (address.empty()) return true;
  std::string rest = address;
  if (auto scheme = rest.find("://"); scheme != std::string::npos) rest = rest.substr(scheme + 3);
  const std::string host = rest.substr(0, rest.find_first_of(":/"));
  return host == "127.0.0.1" || host == "localhost";
}

TEST_F(ShippedDataTest, NewProfileAndGameSettingsAreConsistent) {
  const Json& user = Setting("UserDefaultConfig");
  const Json& game = Setting("GameConfig");
  ASSERT_TRUE(user.is_object() && game.is_object());
  // The defaults given to value() in this test are chosen to fail the check that follows, so a
  // missing field is reported and does not slip through: 0 here, -1 for the volume, true for the
  // debug flag.
  EXPECT_EQ(user.value("level", 0), 1) << "UserDefaultConfig.level: a new profile starts at level 1";
  EXPECT_EQ(user.value("mapId", 0), 1) << "UserDefaultConfig.mapId: a new profile starts on map 1";
  const int expLevel = user.value("expLevel", 0);
  EXPECT_TRUE(Shipped::Find(D().upgrades, expLevel) && Shipped::Find(D().expLevels, expLevel))
      << "UserDefaultConfig.expLevel " << expLevel << " has no ConfPlayerUpgrade or ConfExpLevel row";
  const double volume = user.value("SoundVolume", -1.0);
  EXPECT_TRUE(volume >= 0 && volume <= 1) << "UserDefaultConfig.SoundVolume must be within 0..1";
  const Json& language = user.value("LanguageType", Json());
  EXPECT_TRUE(language == "En" || language == "Cn") << "UserDefaultConfig.LanguageType must be En or Cn";
  const auto goods = ParsePairs(user.value("DefaultGoods", ""), ',', ':');
  ASSERT_TRUE(goods) << "UserDefaultConfig.DefaultGoods must be id:count pairs separated by ',', each id once";
  EXPECT_EQ(goods->size(), 2u) << "UserDefaultConfig.DefaultGoods names gold 101 and stamina 102";
  EXPECT_TRUE(goods->count(ConstGoodsID::Coin) && goods->count(ConstGoodsID::Stamina))
      << "UserDefaultConfig.DefaultGoods names gold 101 and stamina 102";
  // count guards at(), which throws for a missing id, so absent gold is compared as 0.
  EXPECT_GE(goods->count(ConstGoodsID::Coin) ? goods->at(ConstGoodsID::Coin) : 0, kDrawPrice)
      << "UserDefaultConfig.DefaultGoods: gold for a first draw";

  EXPECT_EQ(game.value("isDebugUser", true), false) << "GameConfig.isDebugUser must be off in the shipped set";
  EXPECT_GT(game.value("BattleOverShowVictoryDuration", 0.0), 0)
      << "GameConfig.BattleOverShowVictoryDuration must be > 0";
  EXPECT_GT(game.value("UIMainBtnAniDuration", 0.0), 0) << "GameConfig.UIMainBtnAniDuration must be > 0";
  // The fallback "?" is neither empty nor loopback, so a missing field fails instead of passing as
  // empty.
  for (const char* field : {"GM_Local", "IP_Morvik", "IP_Tasslo", "IP_Quennet", "GM_Http_Url"})
    EXPECT_TRUE(IsLoopbackOrEmpty(game.value(field, std::string("?"))))
        << "GameConfig." << field << " must be empty or loopback";
  const Json& server = game.value("GMServerIP", Json());
  EXPECT_TRUE(server == "LOCAL" || server == "GM_Morvik" || server == "GM_Tasslo" || server == "GM_Quennet")
      << "GameConfig.GMServerIP names no server kind";
  // rfind with position 0 can match at the very start and nowhere else, so it works as a test for
  // the prefix.
  for (const char* field : {"Url_Privacy", "Url_Service"})
    EXPECT_EQ(game.value(field, std::string()).rfind("https://", 0), 0u)
        << "GameConfig." << field << " must be an https address";
  const std::string userId = game.value("UserId", std::string());
  const Json& templates = game.value("TempLateUserIds", Json::array());
  EXPECT_EQ(userId, "1021") << "GameConfig.UserId";
  // The id is wrapped in a Json value because the list holds Json entries; a number 1021 in it
  // would not equal the string.
  EXPECT_TRUE(std::find(templates.begin(), templates.end(), Json(userId)) != templates.end())
      << "GameConfig.TempLateUserIds must hold UserId";
  const Json& player = Setting("PlayerConfig");
  EXPECT_GT(player.value("MoveDelta", 0.0), 0) << "PlayerConfig.MoveDelta must be > 0 or no unit walks";
}

TEST_F(ShippedDataTest, CameraPresetsLookDownOnTheIslands) {
  const Json& camera = Setting("CameraConfig");
  ASSERT_TRUE(camera.is_object());
  struct Preset {
    std::string where;
    Json value;
  };
  std::vector<Preset> presets;
  for (const char* single : {"DefaultCameraInfo", "BattleCameraInfo", "LineUpCameraInfo"})
    presets.push_back({single, camera.value(single, Json())});
  for (const char* list : {"LobbyPosList", "BattlePosList", "LineupPosList", "LineupPosList1"}) {
    const Json& entries = camera.value(list, Json::array());
    for (std::size_t i = 0; i < entries.size(); ++i)
      presets.push_back({std::string(list) + "[" + std::to_string(i) + "]", entries[i]});
  }
  // Returns a value just for an array of three numbers, so the assertion below catches a wrong
  // length and a wrong type alike.
  auto vec3 = [](const Json& v) {
    std::optional<Point3> p;
    if (v.is_array() && v.size() == 3 && v[0].is_number() && v[1].is_number() && v[2].is_number())
      p = Point3{v[0].get<double>(), v[1].get<double>(), v[2].get<double>()};
    return p;
  };
  constexpr double kDegrees = 3.14159265358979323846 / 180;
  for (const auto& [where, p] : presets) {
    const std::string at = "CameraConfig." + where + ": ";
    ASSERT_TRUE(p.is_object()) << at << "must be a camera preset object";
    for (const char* f : {"IslandSize", "Position", "EulerAngles", "Distance", "Offset", "Fov"})
      EXPECT_TRUE(p.contains(f)) << at << f << " is missing";
    EXPECT_TRUE(p.value("IslandSize", Json()).is_number_integer()) << at << "IslandSize must be an integer";
    const auto pos = vec3(p.value("Position", Json()));
    const auto euler = vec3(p.value("EulerAngles", Json()));
    ASSERT_TRUE(pos && euler && vec3(p.value("Offset", Json())))
        << at << "Position, EulerAngles and Offset are [x, y, z]";
    const double fov = p.value("Fov", 0.0), pitch = euler->x, yaw = euler->y;
    EXPECT_TRUE(fov > 0 && fov < 180) << at << "Fov";
    EXPECT_GT(pos->y, 0) << at << "the camera must stand above the ground";
    // With a field of view of 60 the pitch must be above 30; at 30 the upper edge of the view
    // would be level with the horizon.
    EXPECT_TRUE(pitch > fov / 2 && pitch < 90)
        << at << "pitch " << pitch << " must lie between half the field of view and 90";
    // Length of the line of sight down to y = 0: at height 6 and pitch 30 it is 6 / 0.5 = 12. Its
    // flat part, 12 x cos 30 or about 10.4, is then divided between x and z by the yaw; a yaw of 0
    // puts it all on z.
    const double t = pos->y / std::sin(pitch * kDegrees);
    const double gx = pos->x + std::sin(yaw * kDegrees) * std::cos(pitch * kDegrees) * t;
    const double gz = pos->z + std::cos(yaw * kDegrees) * std::cos(pitch * kDegrees) * t;
    // The point looked at must fall inside a fixed rectangle on the ground: at most 6 to either
    // side and from -15 to 12 along z.
    EXPECT_TRUE(std::abs(gx) <= 6 && gz >= -15 && gz <= 12)
        << at << "looks at (" << gx << ", " << gz << "), away from the islands";
  }
  EXPECT_GE(camera.value("LineupPosList1", Json::array()).size(), D().levels.size())
      << "CameraConfig.LineupPosList1 needs an entry per level id";
  EXPECT_GT(camera.value("TransitionDuration", 0.0), 0) << "CameraConfig.TransitionDuration must be > 0";
}

}  // namespace
