/*
 * Runs one generation from ready options: it makes the output folders, loads the two rule tables
 * into the running engine's resources, moves the resource root to the output folder, reseeds the
 * random source, then generates terrains and lineups. The lineups read terrain tables through that
 * same root, so the terrains come first, or must already lie there when only lineups are asked
 * for. Failures print one reason and return 1.
 */
#include "tools/authoring/cli/GenerateCommand.h"

#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/assets/SafePath.h"
#include "engine/random/Rng.h"
#include "game/config/ConfBatchTerrainRule.h"
#include "game/config/ConfGenRuleLineup.h"
#include "tools/authoring/ResourceTables.h"
#include "tools/authoring/genlevels/AutoGenLevel.h"
#include "tools/authoring/terrain/MapReadQuickly.h"

namespace authoring {

namespace {

namespace fs = std::filesystem;

int Fail(std::ostream& errors, const std::string& text) {
  errors << "authoring: " << text << "\n";
  return 1;
}

std::string Join(const std::vector<int>& ids) {
  std::string text;
  for (int id : ids) text += (text.empty() ? "" : ", ") + std::to_string(id);
  return text;
}

}  // namespace

int RunGenerate(const GenerateOptions& options, std::ostream& errors) {
  std::error_code ec;
  const fs::path out = fs::absolute(options.outDir, ec);
  // The empty path is tested by itself, since making it absolute need not report an error.
  if (ec || options.outDir.empty()) return Fail(errors, "no usable output folder '" + options.outDir.string() + "'");
  for (const char* folder : {"AutoGenTerrains", "AutoGenLineups"}) {
    fs::create_directories(out / folder, ec);
    if (ec) return Fail(errors, "folder " + (out / folder).string() + " cannot be made: " + ec.message());
  }

  engine::BuiltinResources* running = engine::BuiltinResources::Current();
  if (!running) return Fail(errors, "no engine is running: there are no built-in resources to read the tables into");
  engine::BuiltinResources& resources = *running;
  for (const char* name : {"ConfBatchTerrainRule", "ConfGenRuleLineup"}) {
    const fs::path file = options.dataDir / "resources" / (std::string(name) + ".csv");
    const auto text = engine::ReadTextFile(file);
    if (!text) return Fail(errors, "table " + std::string(name) + " is missing (" + file.string() + ")");
    resources.AddText(name, *text);
  }
  // The rule texts come from the data folder, so they are added by name before the root moves to
  // the output folder.
  resources.SetRoot(out);
  ConfBatchTerrainRule::ResetForTests();
  CsvConfigeData::ConfGenRuleLineup::ResetForTests();
  // One seeding serves both steps: any draws the terrain step makes shift those of the lineups, so
  // a lineups-only run can differ from a full run with the same seed.
  engine::Rng::InUse().InitState(options.seed);

  try {
    if (options.terrains) {
      MapReadQuickly terrains;
      const auto skipped = terrains.CreatTerrain(RequireAllByResources<ConfBatchTerrainRule>());
      if (!skipped.empty())
        return Fail(errors, "ConfBatchTerrainRule rows skipped as unusable: " + Join(skipped) +
                                " (see the logged errors); no lineups generated");
    }
    if (options.lineups) {
      Functions::AAACustomCore::CrossProCommon::Scripts::GenLevelsTool::AutoGenLevel lineups;
      if (options.mapId)
        lineups.GenByMap(*options.mapId);
      else
        lineups.GenAll();
    }
  } catch (const std::exception& e) {
    return Fail(errors, e.what());
  }
  return 0;
}

}  // namespace authoring
