#pragma once
// The data folder checked before the game starts: the folder itself, the bundle list and its
// folders, every table through its row class, every localisation table, every JSON file. The
// game refuses to start on the first fault, so a damaged install never reaches the save.

#include <filesystem>
#include <optional>
#include <string>

namespace game_app {

// The first fault, as "<file>: <what is wrong>"; none when the folder is sound. Files are read in
// a fixed order (bundles as listed, then the built-in resources, names sorted).
std::optional<std::string> CheckDataFolder(const std::filesystem::path& data);

}  // namespace game_app
