#pragma once
// The desktop app's stand-ins for the host's Android classes: a device id derived from the save
// folder, the splash and analytics printed to the log (analytics also handed to a listener).
// Every other method is absent.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/android/HostBridge.h"

namespace game_app {

// Hears each analytics event sent: its name and parameters.
using AnalyticsListener = std::function<void(const std::string& name, const std::string& params)>;

// The classes are named after `applicationId`.
std::unique_ptr<engine::android::HostBridge> MakeDesktopBridge(const std::string& applicationId,
                                                               const std::filesystem::path& saveFolder,
                                                               AnalyticsListener onAnalytics = {});

}  // namespace game_app
