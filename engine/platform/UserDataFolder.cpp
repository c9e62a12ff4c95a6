/*
 * Finds a per-user data folder from the environment; it only builds the path and creates nothing.
 */
#include "engine/platform/UserDataFolder.h"

#include <cstdlib>
#include <string>

namespace engine::platform {

std::optional<std::filesystem::path> UserDataFolder(std::string_view app) {
  const std::string name(app);
  // An empty or relative value fails the '/' test, so the search goes on to HOME.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return std::filesystem::path(xdg) / name;
  if (const char* home = std::getenv("HOME"); home && *home == '/')
    return std::filesystem::path(home) / ".local" / "share" / name;
  return std::nullopt;
}

}  // namespace engine::platform
