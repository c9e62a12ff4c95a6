#include "engine/platform/UserDataFolder.h"

#include <cstdlib>
#include <string>
#include <system_error>

namespace engine::platform {

std::filesystem::path UserDataFolder(std::string_view app) {
  const std::string name(app);
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return std::filesystem::path(xdg) / name;
  if (const char* home = std::getenv("HOME"); home && *home == '/')
    return std::filesystem::path(home) / ".local" / "share" / name;
  std::error_code ec;
  const auto tmp = std::filesystem::temp_directory_path(ec);
  return (ec ? std::filesystem::path("/tmp") : tmp) / name / "persistent";
}

}  // namespace engine::platform
