#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace Com::Qarn::WebImage2 {

class WebImageUtil {
 public:
  // The MD5 digest of the text's UTF-8 bytes: 32 lowercase hexadecimal digits.
  static std::string UrlMd5Sum(std::string_view strToEncrypt);
  // Whole seconds from 1970-01-01T00:00:00Z to the date (towards zero), held within int.
  static int ConverToUnixTimestamp(std::chrono::sys_time<std::chrono::microseconds> date);
  // The same for the engine clock's present.
  static int GetCurrentUnixTimeStamp();
};

}  // namespace Com::Qarn::WebImage2
