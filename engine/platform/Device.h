#pragma once
// Facade over Platform::InUse().device. Headless, the calls are recorded for tests.

#include <string>
#include <string_view>
#include <vector>

namespace engine::platform {

struct Device {
  static void Vibrate();
  static void OpenUrl(std::string_view url);

  // The system clipboard's text (headless: kept in memory).
  static void SetClipboard(std::string_view text);
  static const std::string& Clipboard();

  static int VibrateCount();
  static const std::vector<std::string>& OpenedUrls();
};

}  // namespace engine::platform
