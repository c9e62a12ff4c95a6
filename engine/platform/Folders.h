#pragma once
// Facade over the folders of Platform::InUse(); all absolute. Files are read and written with
// std::filesystem and the standard streams.

#include <filesystem>

namespace engine::platform {

struct Folders {
  // Read-only game data shipped with the application.
  static const std::filesystem::path& DataPath();
  static const std::filesystem::path& StreamingAssetsPath();
  // Owned by the application, kept between runs.
  static const std::filesystem::path& PersistentDataPath();
  static const std::filesystem::path& TemporaryCachePath();
};

}  // namespace engine::platform
