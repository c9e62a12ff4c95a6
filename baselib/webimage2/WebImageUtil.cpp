/*
 * Turns text into an MD5 digest and dates into Unix seconds.
 */
#include "baselib/webimage2/WebImageUtil.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "baselib/kits/StringKit.h"
#include "engine/platform/Clock.h"

namespace Com::Qarn::WebImage2 {

std::string WebImageUtil::UrlMd5Sum(std::string_view strToEncrypt) {
  std::string digest = ::Com::Qarn::AppBase::StringKit::Md5Sum(strToEncrypt);
  // Pads on the left: a 30-character digest gains two leading zeros.
  if (digest.size() < 32) digest.insert(0, 32 - digest.size(), '0');
  return digest;
}

int WebImageUtil::ConverToUnixTimestamp(std::chrono::sys_time<std::chrono::microseconds> date) {
  const std::int64_t seconds = std::chrono::duration_cast<std::chrono::seconds>(date.time_since_epoch()).count();
  // Clamped while still 64 bits wide, so a date beyond January 2038 gives 2147483647 rather than a
  // wrapped negative number.
  return static_cast<int>(std::clamp<std::int64_t>(seconds, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int WebImageUtil::GetCurrentUnixTimeStamp() {
  return ConverToUnixTimestamp(engine::platform::Clock::UtcNow());
}

}  // namespace Com::Qarn::WebImage2
