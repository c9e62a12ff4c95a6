#pragma once
// One run of the generators as the command line starts it: terrain tables from the terrain
// rules, then lineup tables from the lineup rules, under an output folder with a given seed.
//
// The rule tables are read from <dataDir>/resources; the current engine's built-in resources are
// pointed at the output folder, so the tables go to <outDir>/AutoGenTerrains and
// <outDir>/AutoGenLineups and the lineup step reads its terrains from there. The global random
// source is reseeded with the seed first, so one seed gives the same tables.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>

namespace authoring {

struct GenerateOptions {
  std::filesystem::path dataDir;
  std::filesystem::path outDir;
  std::uint64_t seed = 1;
  bool terrains = true;
  bool lineups = true;
  // Only the lineup rules of this terrain id.
  std::optional<int> mapId;
};

// 0 when every table was written. 1 when a table is missing, a rule is unusable or malformed, or a
// file cannot be written: the reason, naming the table or rule, goes to `errors`; tables written
// before stay. A terrain rule skipped as unusable stops the run before the lineups.
int RunGenerate(const GenerateOptions& options, std::ostream& errors);

}  // namespace authoring
