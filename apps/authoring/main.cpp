// Command line of the authoring generators: enemy terrain tables from the terrain rules, then
// enemy lineup tables from the lineup rules, written under a given folder with a given seed.
//
//   authoring --out DIR [--seed N] [--data DIR] all | terrains | lineups [--map TERRAIN_ID]
//
// The rule tables come from <data>/resources; the tables go to <out>/AutoGenTerrains and
// <out>/AutoGenLineups, and the lineup step reads its terrains from there. A missing table or a
// bad rule is reported naming it and the run ends with status 1; tables written before stay.
#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>
#include <string>

#include "baselib/BaseLib.h"
#include "engine/Engine.h"
#include "engine/EngineTypes.h"
#include "engine/prefs/MemoryPrefs.h"
#include "game/GameTypes.h"
#include "tools/authoring/AuthoringTypes.h"
#include "tools/authoring/cli/GenerateCommand.h"

int main(int argc, char** argv) {
  CLI::App app{"Generators of the enemy terrain and lineup tables"};
  authoring::GenerateOptions run;
  std::string dataDir = std::string(HEX_SOURCE_DIR) + "/data";
  std::string outDir;
  int mapId = 0;
  app.add_option("--data", dataDir, "Data folder whose resources hold the rule tables")->capture_default_str();
  app.add_option("--out", outDir, "Folder the generated tables are written under")->required();
  app.add_option("--seed", run.seed, "Seed of the random source")->capture_default_str();
  auto* all = app.add_subcommand("all", "Terrains, then lineups");
  auto* terrains = app.add_subcommand("terrains", "Terrain tables from ConfBatchTerrainRule");
  auto* lineups = app.add_subcommand("lineups", "Lineup tables from ConfGenRuleLineup (terrains read from --out)");
  auto* mapOption = lineups->add_option("--map", mapId, "Only the rules of this terrain id");
  app.require_subcommand(1);
  CLI11_PARSE(app, argc, argv);

  engine::TypeRegistry& registry = engine::TypeRegistry::Instance();
  engine::RegisterEngineTypes(registry);
  Com::Qarn::AppBase::RegisterBaseLibTypes(registry);
  RegisterGameTypes(registry);
  RegisterAuthoringTypes(registry);

  engine::EngineOptions options;
  options.seed = run.seed;
  options.dataPath = dataDir;
  options.prefs = std::make_unique<engine::MemoryPrefs>();
  options.commandLineArgs.assign(argv, argv + argc);
  engine::Engine engine(std::move(options));

  run.dataDir = dataDir;
  run.outDir = outDir;
  run.terrains = all->parsed() || terrains->parsed();
  run.lineups = all->parsed() || lineups->parsed();
  if (*mapOption) run.mapId = mapId;
  const int status = authoring::RunGenerate(run, std::cerr);
  if (status == 0) std::cout << "tables written under " << outDir << " (seed " << run.seed << ")\n";
  return status;
}
