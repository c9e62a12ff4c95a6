#pragma once
// Facade over Platform::InUse().device. Headless, the calls are recorded for tests.

#include <string>
#include <string_view>
#include <vector>

namespace engine::platform {

struct Device {
  static void Vibrate();
  static void OpenUrl(std::string_view url);

  static int VibrateCount();
  static const std::vector<std::string>& OpenedUrls();
};

}  // namespace engine::platform
