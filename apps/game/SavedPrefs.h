#pragma once
// The saved preferences of a save folder, read back from its store file after a run.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace game_app {

struct SavedPref {
  std::string key;
  std::string text;  // a string as stored, a number as its text
};

// Every key of "<folder>/prefs.db" in key order; none when the file is missing or unreadable.
std::optional<std::vector<SavedPref>> ReadSavedPrefs(const std::filesystem::path& folder);

}  // namespace game_app
