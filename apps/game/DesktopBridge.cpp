/*
 * Builds a HostBridge whose classes carry the application id as prefix and registers four methods
 * on them. All six classes are defined, even those that get no method here. The handlers outlive
 * the call that makes them, so they hold their own copies of what they need.
 */
#include "apps/game/DesktopBridge.h"

#include <fmt/format.h>

#include <cstdint>

#include "engine/log/Debug.h"

namespace game_app {

namespace {

using engine::android::Value;

// A missing argument or one that is not a string reads as empty text, so handlers need no checks
// of their own.
std::string Text(const std::vector<Value>& args, std::size_t i) {
  if (i >= args.size()) return {};
  const auto* s = std::get_if<std::string>(&args[i]);
  return s ? *s : std::string();
}

}  // namespace

std::unique_ptr<engine::android::HostBridge> MakeDesktopBridge(const std::string& applicationId,
                                                               const std::filesystem::path& saveFolder,
                                                               AnalyticsListener onAnalytics) {
  auto bridge = std::make_unique<engine::android::HostBridge>();
  const auto cls = [&applicationId](const char* suffix) { return applicationId + "." + suffix; };
  for (const char* suffix : {"AppActivity", "util.Utility", "appInterface.AppBridge", "analytics.AnalyticsHelper",
                             "notification.NotificationUtil", "analytics.FirebaseAnalyticsHelper"})
    bridge->DefineClass(cls(suffix));

  // One id per save folder, the same in every run.
  std::uint64_t hash = 14695981039346656037ull;
  // Unsigned bytes keep the result independent of whether char is signed. The path text itself is
  // hashed, so another spelling of the same folder gives another id.
  for (unsigned char c : saveFolder.string()) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  const std::string deviceId = fmt::format("desktop-{:016x}", hash);
  bridge->Register(cls("util.Utility"), "getDeviceId", [deviceId](const std::vector<Value>&) { return Value(deviceId); });
  bridge->Register(cls("AppActivity"), "saveUserId", [](const std::vector<Value>& args) {
    engine::Debug::Log("Desktop: user id " + Text(args, 0));
    return Value();
  });
  bridge->Register(cls("AppActivity"), "hideAndroidSplash", [](const std::vector<Value>&) {
    engine::Debug::Log("Desktop: splash hidden");
    return Value();
  });
  bridge->Register(cls("analytics.FirebaseAnalyticsHelper"), "sendEvent",
                   [listener = std::move(onAnalytics)](const std::vector<Value>& args) {
                     engine::Debug::Log("Analytics: " + Text(args, 0) + " " + Text(args, 1));
                     // The listener is optional, and calling an empty std::function would throw.
                     if (listener) listener(Text(args, 0), Text(args, 1));
                     return Value();
                   });
  return bridge;
}

}  // namespace game_app
