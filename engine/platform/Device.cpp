#include "engine/platform/Device.h"

#include "engine/platform/Platform.h"

namespace engine::platform {

void Device::Vibrate() { ++Platform::Current().device.vibrateCount; }
void Device::OpenUrl(std::string_view url) { Platform::Current().device.openedUrls.emplace_back(url); }
void Device::SetClipboard(std::string_view text) { Platform::Current().device.clipboard = std::string(text); }
const std::string& Device::Clipboard() { return Platform::Current().device.clipboard; }
int Device::VibrateCount() { return Platform::Current().device.vibrateCount; }
const std::vector<std::string>& Device::OpenedUrls() { return Platform::Current().device.openedUrls; }

}  // namespace engine::platform
