#pragma once
// The slot of the platform services: an AndroidAPI, made at first use and never replaced.

#include <string>

#include "game/shell/IPlatformAPI.h"

namespace AppSdk::PlatformAPI {

class PlatformAPI {
 public:
  static IPlatformAPI* API();
  // Appended to version names; "" by default.
  static const std::string& BuildNo();
  static void SetBuildNo(std::string value);
};

}  // namespace AppSdk::PlatformAPI
