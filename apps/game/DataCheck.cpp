/*
 * Walks a data folder and parses what it finds there, keeping nothing but the first fault.
 * CheckDataFolder tests the folder layout, takes the bundle list from BundleNames and hands the
 * files of each bundle, then those of the resources, to CheckFile. That one picks a parser by file
 * name: a row class from Tables, the plain cell check for other CSV files, or the JSON parser. A
 * Fault without a value means sound at each level; the inner readers give only the reason, and
 * CheckFile puts the file's path in front.
 */
#include "apps/game/DataCheck.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/json/Json.h"
#include "engine/l10n/CsvCells.h"
#include "game/config/ConfBatchTerrainRule.h"
#include "game/config/ConfCondition.h"
#include "game/config/ConfEarlyStageDrawCard.h"
#include "game/config/ConfExpLevel.h"
#include "game/config/ConfGenRuleLineup.h"
#include "game/config/ConfGenRuleTerrain.h"
#include "game/config/ConfIsLandLineup.h"
#include "game/config/ConfIsLandTerrain.h"
#include "game/config/ConfLevels.h"
#include "game/config/ConfLottery.h"
#include "game/config/ConfMap.h"
#include "game/config/ConfPlayerIsLandLineup.h"
#include "game/config/ConfPlayerIsLandTerrain.h"
#include "game/config/ConfPlayerUpgrade.h"
#include "game/config/ConfRes.h"
#include "game/config/ConfScenery.h"
#include "game/config/ConfSeaArea.h"
#include "game/config/ConfSkillModel.h"
#include "game/config/ConfStamina.h"
#include "game/config/ConfTask.h"
#include "game/config/ConfUnitBasic.h"
#include "game/config/ConfUnitGrowth.h"
#include "game/config/ConfUnitOutside.h"
#include "game/config/CsvError.h"
#include "game/config/CsvHelper.h"

namespace game_app {

namespace {

namespace fs = std::filesystem;
using Fault = std::optional<std::string>;

// None means that the file could not be read; an empty file gives an empty text and is left to the
// parsers to judge. Binary mode hands them the bytes with line ends unchanged.
std::optional<std::string> ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text{std::istreambuf_iterator<char>(in), {}};
  if (in.bad()) return std::nullopt;
  return text;
}

// The rows of a table through its row class; a duplicate ID is a fault as the game's load makes it.
template <class T>
Fault ReadRows(std::string_view text) {
  try {
    // The set lives for one table, so the same ID in two tables is no fault. With the IDs 1, 2, 2
    // the third insert reports false and the result is "duplicate ID 2".
    std::set<int> ids;
    for (const T& row : CsvHandle::CsvHelper::ReadContent<T>(text, '#')) {
      if (!ids.insert(row.ID).second) return "duplicate ID " + std::to_string(row.ID);
    }
  } catch (const CsvHandle::CsvError& e) {
    return std::string(e.what());
  }
  return std::nullopt;
}

using TableReader = std::function<Fault(std::string_view)>;

// Row classes by table name; the numbered families (one table per island or level) by prefix.
const std::map<std::string, TableReader, std::less<>>& Tables() {
  using namespace CsvConfigeData;
  // Built once, on the first call. The keys are the row classes' own TypeName, which a file's stem
  // must match exactly, case included. The transparent std::less<> lets find take a string_view
  // without making a string of it. A new table class needs a line here, or its files get only the
  // plain cell check.
  static const std::map<std::string, TableReader, std::less<>> tables = {
      {std::string(ConfBatchTerrainRule::TypeName), ReadRows<ConfBatchTerrainRule>},
      {std::string(ConfCondition::TypeName), ReadRows<ConfCondition>},
      {std::string(ConfEarlyStageDrawCard::TypeName), ReadRows<ConfEarlyStageDrawCard>},
      {std::string(ConfExpLevel::TypeName), ReadRows<ConfExpLevel>},
      {std::string(ConfGenRuleLineup::TypeName), ReadRows<ConfGenRuleLineup>},
      {std::string(ConfGenRuleTerrain::TypeName), ReadRows<ConfGenRuleTerrain>},
      {std::string(ConfIsLandLineup::TypeName), ReadRows<ConfIsLandLineup>},
      {std::string(ConfIsLandTerrain::TypeName), ReadRows<ConfIsLandTerrain>},
      {std::string(ConfLevels::TypeName), ReadRows<ConfLevels>},
      {std::string(ConfLottery::TypeName), ReadRows<ConfLottery>},
      {std::string(ConfMap::TypeName), ReadRows<ConfMap>},
      {std::string(ConfPlayerIsLandLineup::TypeName), ReadRows<ConfPlayerIsLandLineup>},
      {std::string(ConfPlayerIsLandTerrain::TypeName), ReadRows<ConfPlayerIsLandTerrain>},
      {std::string(ConfPlayerUpgrade::TypeName), ReadRows<ConfPlayerUpgrade>},
      {std::string(ConfRes::TypeName), ReadRows<ConfRes>},
      {std::string(ConfScenery::TypeName), ReadRows<ConfScenery>},
      {std::string(ConfSeaArea::TypeName), ReadRows<ConfSeaArea>},
      {std::string(ConfSkillModel::TypeName), ReadRows<ConfSkillModel>},
      {std::string(ConfStamina::TypeName), ReadRows<ConfStamina>},
      {std::string(ConfTask::TypeName), ReadRows<ConfTask>},
      {std::string(ConfUnitBasic::TypeName), ReadRows<ConfUnitBasic>},
      {std::string(ConfUnitGrowth::TypeName), ReadRows<ConfUnitGrowth>},
      {std::string(ConfUnitOutside::TypeName), ReadRows<ConfUnitOutside>},
  };
  return tables;
}

// "ConfIsLandTerrain12" → "ConfIsLandTerrain"; other names stay.
std::string_view FamilyOf(std::string_view stem) {
  // The cast below matters: isdigit is undefined for a negative char, which a non-ASCII byte in a
  // file name can be.
  std::size_t end = stem.size();
  while (end > 0 && std::isdigit(static_cast<unsigned char>(stem[end - 1]))) --end;
  // A name made of digits alone has no family and stays whole, as does one without trailing
  // digits.
  return end > 0 && end < stem.size() ? stem.substr(0, end) : stem;
}

// A table no row class reads (the localisation tables): well-formed cells, no row wider or
// narrower than its header.
Fault ReadPlainCsv(std::string_view text) {
  engine::l10n::CsvRows rows;
  std::string error;
  if (!engine::l10n::ReadCsvCells(text, rows, error)) return error;
  if (rows.empty()) return "no header line";
  // Row 0 is the header that sets the width. The message counts from 1 with the header included,
  // so the first data row is "row 2".
  for (std::size_t i = 1; i < rows.size(); ++i) {
    if (rows[i].size() != rows[0].size())
      return "row " + std::to_string(i + 1) + " has " + std::to_string(rows[i].size()) + " cells, the header " +
             std::to_string(rows[0].size());
  }
  return std::nullopt;
}

bool EndsWith(std::string_view text, std::string_view end) {
  // The length test comes first because the subtraction is unsigned and would wrap for a text
  // shorter than the ending.
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

Fault CheckFile(const fs::path& file, bool settings) {
  const std::string name = file.filename().string();
  const bool csv = EndsWith(name, ".csv"), json = EndsWith(name, ".json");
  // Files of other kinds may lie in the data folder; they pass unread.
  if (!csv && !json) return std::nullopt;
  const auto text = ReadFile(file);
  if (!text) return file.string() + ": cannot be read";
  if (csv) {
    const std::string stem = file.stem().string();
    const auto& tables = Tables();
    auto reader = tables.find(stem);
    // The full name goes first, so a table whose own name ends in a digit is not taken for a
    // member of a family. "ConfIsLandTerrain12" misses there and is then found as
    // "ConfIsLandTerrain".
    if (reader == tables.end()) reader = tables.find(FamilyOf(stem));
    const Fault fault = reader != tables.end() ? reader->second(*text) : ReadPlainCsv(*text);
    if (fault) return file.string() + ": " + *fault;
    return std::nullopt;
  }
  try {
    const engine::json::Json parsed = engine::json::Parse(*text);
    // Outside the settings, any well-formed JSON passes, a list at the root included.
    if (settings && !parsed.is_object()) return file.string() + ": not a JSON object";
  } catch (const engine::json::Error& e) {
    return file.string() + ": not JSON (" + e.what() + ")";
  }
  return std::nullopt;
}

// The regular files under `folder`, sorted, subfolders' after the folder's own.
std::vector<fs::path> FilesUnder(const fs::path& folder, bool recursive) {
  std::vector<fs::path> files;
  // With an error code the file-system calls do not throw; an error ends the walk through the loop
  // condition.
  std::error_code ec;
  if (recursive) {
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
      if (it->is_regular_file(ec)) files.push_back(it->path());
  } else {
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
      if (it->is_regular_file(ec)) files.push_back(it->path());
  }
  // Directory iteration has no defined order; sorting makes the first fault reported the same from
  // run to run.
  std::sort(files.begin(), files.end());
  return files;
}

// The bundle folder names of the version file, or its fault.
Fault BundleNames(const fs::path& bundles, std::vector<std::string>& names) {
  const fs::path versions = bundles / "versions.json";
  const auto text = ReadFile(versions);
  if (!text) return versions.string() + ": missing";
  engine::json::Json parsed;
  try {
    parsed = engine::json::Parse(*text);
  } catch (const engine::json::Error& e) {
    return versions.string() + ": not JSON (" + e.what() + ")";
  }
  // The tests run left to right, so "bundles" is looked up only in an object that has it. The
  // entries below are tested in the same order.
  if (!parsed.is_object() || !parsed.contains("bundles") || !parsed["bundles"].is_array())
    return versions.string() + ": no \"bundles\" list";
  for (const auto& entry : parsed["bundles"]) {
    if (!entry.is_object() || !entry.contains("file") || !entry["file"].is_string())
      return versions.string() + ": a bundle entry without a \"file\" name";
    const std::string file = entry["file"].get<std::string>();
    // The name is joined to the bundles path, so it has to be a single path component. Both kinds
    // of slash are refused on every platform: "a/b", "a\b" and ".." all fail here.
    const bool plain = !file.empty() && file != "." && file != ".." && file.find('/') == std::string::npos &&
                       file.find('\\') == std::string::npos;
    if (!plain) return versions.string() + ": bundle entry '" + file + "' leaves the bundles folder";
    std::error_code ec;
    if (!fs::is_directory(bundles / file, ec))
      return versions.string() + ": bundle folder '" + file + "' is missing";
    // Kept in the order of the list, which is the order the bundles are checked in. After a fault
    // the names gathered so far are of no use, and the caller drops them.
    names.push_back(file);
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> CheckDataFolder(const fs::path& data) {
  std::error_code ec;
  // Asked apart from is_directory so that a missing path and a path to a plain file get different
  // messages.
  if (!fs::exists(data, ec)) return data.string() + ": no such folder";
  if (!fs::is_directory(data, ec)) return data.string() + ": not a folder";
  const fs::path bundles = data / "bundles", resources = data / "resources";
  if (!fs::is_directory(bundles, ec)) return bundles.string() + ": no such folder";
  if (!fs::is_directory(resources, ec)) return resources.string() + ": no such folder";

  std::vector<std::string> names;
  if (Fault fault = BundleNames(bundles, names)) return fault;
  for (const std::string& bundle : names) {
    // Only the files lying directly in a bundle folder are read, whereas the resources below are
    // read with all their subfolders.
    for (const fs::path& file : FilesUnder(bundles / bundle, false))
      if (Fault fault = CheckFile(file, false)) return fault;
  }
  for (const fs::path& file : FilesUnder(resources, true)) {
    // Looks at the direct parent alone, so a file in a subfolder of Settings is held to plain JSON
    // only.
    const bool settings = file.parent_path().filename() == "Settings";
    if (Fault fault = CheckFile(file, settings)) return fault;
  }
  return std::nullopt;
}

}  // namespace game_app
