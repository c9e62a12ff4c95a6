#pragma once
// The desktop app's stand-ins for the host's Android classes: a device id derived from the save
// folder, the splash and analytics printed to the log. Every other method is absent.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/android/HostBridge.h"

namespace game_app {

// The classes are named after `applicationId`.
std::unique_ptr<engine::android::HostBridge> MakeDesktopBridge(const std::string& applicationId,
                                                               const std::filesystem::path& saveFolder);

}  // namespace game_app
