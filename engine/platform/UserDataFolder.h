#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace engine::platform {

// The application's folder under the user's data directory: $XDG_DATA_HOME/<app>, else
// $HOME/.local/share/<app> (absolute values only). None when neither is set: there is no folder
// of this user's own to fall back on (a shared temporary folder would let others read or plant
// saves).
std::optional<std::filesystem::path> UserDataFolder(std::string_view app);

}  // namespace engine::platform
