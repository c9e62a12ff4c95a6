#pragma once
// Shared helpers of the shell: the first-launch mark, the debug-user switch, quitting, time
// stamps and simple geometry.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"

class PublicTools {
 public:
  // The shared instance; making it runs the first-launch check.
  static PublicTools& Instance();

  // Test seam: drops the instance so that the next read makes (and checks) a fresh one. Every test
  // engine does so when it starts and ends.
  static void ResetInstanceForTesting();

  // Sets the debug options panel up when the settings mark a debug user (GameConfig::isDebugUser)
  // and it is not set up yet. Without the settings an error is logged and nothing is set up.
  void InitDebugUser();
  // The preference "Debug_User" equals 1.
  bool IsDebugUser() const;
  void QuitGame();
  // Milliseconds from 1970-01-01 00:00:00 UTC to now, rounded to the nearest (ties to even).
  static std::int64_t GetTimeStamp();
  // The local time as "yyyy-MM-dd HH:mm:ss:fff".
  std::string GetTimeStr() const;
  // True unless the platform reports the internet as not reachable.
  bool GetNetState() const;
  // `size` points around the centre: x and z each moved by a random float in [-size/2, size/2].
  std::vector<engine::Vector3> GetFormation(const engine::Vector3& centerPoint, int size) const;
  // The signed angle from forward to `direction` around up, as 0 [-45, 45), 90 [45, 135),
  // -90 [-135, -45) or 180.
  int CalculateRelativeDirection(const engine::Vector3& direction) const;

  // True when this run is the first start on the device.
  bool IsNewUser = false;

  PublicTools();

 private:
  static std::unique_ptr<PublicTools>& Slot();
};
