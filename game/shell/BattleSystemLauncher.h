#pragma once
// The command-line hook of the asset-system start-up: "-hup <folder>" copies a hot-update build
// (a version file and the bundles it lists) into "<persistent>/Bundles", and every other file
// directly in the folder into "<streaming assets>/Bundles".

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Behaviour.h"

class BattleSystemLauncher : public engine::Behaviour {
 public:
  using OptionTable = std::map<std::string, std::function<void(const std::string&)>, std::less<>>;

  static constexpr const char* kVersionFile = "versions.json";
  static constexpr const char* kBundlesFolder = "Bundles";

  // Empty until the command line sets it.
  static std::string hotUpdatePath;

  // Reads "-hup" from the command line; with a folder, copies its build (raises HotUpdateError,
  // logged, when that fails).
  static void OnInitialize();
  // For every argument that is a key of the table and has an argument after it (the program
  // name included), calls the key's action with that next argument.
  static void ParseCommandArgs(const OptionTable& table);

  // The bundle names of a version file, each checked to be a plain file name; HotUpdateError
  // for a malformed file or an unsafe name.
  static std::vector<std::string> ReadVersionEntries(std::string_view text);
  // The copy of the build in `hotUpdate` (logged line per bundle; sources deleted once copied).
  static void CopyHotUpdate(const std::filesystem::path& hotUpdate, const std::filesystem::path& persistentData,
                            const std::filesystem::path& streamingAssets);
};
