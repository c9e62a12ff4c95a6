/*
 * Records device requests in the state of the platform in use and reads them back. Vibrate only
 * counts, OpenUrl only appends to a list, and SetClipboard replaces the stored text.
 */
#include "engine/platform/Device.h"

#include "engine/platform/Platform.h"

namespace engine::platform {

void Device::Vibrate() { ++Platform::InUse().device.vibrateCount; }
void Device::OpenUrl(std::string_view url) { Platform::InUse().device.openedUrls.emplace_back(url); }
void Device::SetClipboard(std::string_view text) { Platform::InUse().device.clipboard = std::string(text); }
const std::string& Device::Clipboard() { return Platform::InUse().device.clipboard; }
int Device::VibrateCount() { return Platform::InUse().device.vibrateCount; }
const std::vector<std::string>& Device::OpenedUrls() { return Platform::InUse().device.openedUrls; }

}  // namespace engine::platform
