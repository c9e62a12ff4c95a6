#pragma once

#include <filesystem>
#include <string_view>

namespace engine::platform {

// The application's folder under the user's data directory: $XDG_DATA_HOME/<app>, else
// $HOME/.local/share/<app>; the temporary folder's <app>/persistent when neither is set.
std::filesystem::path UserDataFolder(std::string_view app);

}  // namespace engine::platform
