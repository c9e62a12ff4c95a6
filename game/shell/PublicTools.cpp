/*
 * A lazily made instance gathers small helpers for the first-launch flag, debug switches, time,
 * network state and direction maths. Construction has a lasting effect: it writes the first-launch
 * key to the preferences, so the first Instance() call decides IsNewUser. The remaining helpers
 * keep no state of their own and can be called in any order.
 */
#include "game/shell/PublicTools.h"

#include "engine/core/Lifecycle.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "engine/framework/DebugOptions.h"
#include "engine/log/Debug.h"
#include "engine/platform/Application.h"
#include "engine/platform/Clock.h"
#include "engine/prefs/Prefs.h"
#include "engine/random/Random.h"
#include "game/config/GameConfig.h"

namespace {
constexpr const char* kFirstLaunchKey = "FirstLaunch";
constexpr const char* kDebugUserKey = "Debug_User";
}  // namespace

PublicTools::PublicTools() {
  // Only the key's absence counts, not its value. It is written at once, so a later instance that
  // finds it does not set IsNewUser.
  if (!engine::Prefs::HasKey(kFirstLaunchKey)) {
    IsNewUser = true;
    engine::Prefs::SetInt(kFirstLaunchKey, 1);
  }
}

std::unique_ptr<PublicTools>& PublicTools::Slot() {
  static std::unique_ptr<PublicTools> slot;
  return slot;
}

PublicTools& PublicTools::Instance() {
  auto& slot = Slot();
  if (!slot) {
    // The static makes this register one reset handler however often the instance is remade. The
    // handler only drops the instance; the next Instance() call builds a new one.
    static const bool resetRegistered = [] {
      engine::Lifecycle::OnReset([] { ResetInstanceForTesting(); });
      return true;
    }();
    (void)resetRegistered;
    slot = std::make_unique<PublicTools>();
  }
  return *slot;
}

void PublicTools::ResetInstanceForTesting() { Slot().reset(); }

void PublicTools::InitDebugUser() {
  const GameConfig* config = GameConfig::Instance();
  if (!config) {
    engine::Debug::LogError("PublicTools: no GameConfig; the debug options panel is not set up");
    return;
  }
  engine::DebugOptions& panel = engine::DebugOptions::Instance();
  // The panel is initialised at most once, so calling this again is harmless.
  if (config->isDebugUser && !panel.IsInitialized()) panel.Initialize();
}

// Reads the stored preference, not GameConfig's isDebugUser; a missing key gives false.
bool PublicTools::IsDebugUser() const { return engine::Prefs::GetInt(kDebugUserKey, 0) == 1; }

void PublicTools::QuitGame() { engine::platform::Application::Quit(); }

std::int64_t PublicTools::GetTimeStamp() {
  const std::int64_t micros = engine::platform::Clock::UtcNowUnixMicroseconds();
  std::int64_t millis = micros / 1000;
  std::int64_t rest = micros % 1000;
  // Division truncates towards zero, so times before 1970 leave a negative rest. For -1
  // microsecond, millis 0 and rest -1 become -1 and 999, which then rounds up to 0.
  if (rest < 0) {
    rest += 1000;
    --millis;
  }
  // Rounds to the nearest millisecond, with ties to the even one: 1500 microseconds give 2, and
  // 2500 also give 2.
  if (rest > 500 || (rest == 500 && millis % 2 != 0)) ++millis;
  return millis;
}

std::string PublicTools::GetTimeStr() const {
  using namespace std::chrono;
  const auto now = engine::platform::Clock::LocalNow();
  const auto day = floor<days>(now);
  const year_month_day date{day};
  // Subtracting the floored day leaves the time since local midnight.
  const hh_mm_ss<microseconds> time{now - day};
  char text[64];
  // Milliseconds are cut, not rounded as in GetTimeStamp: 999600 microseconds print as 999.
  std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d:%02d:%03d", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                static_cast<int>(time.seconds().count()), static_cast<int>(time.subseconds().count() / 1000));
  return text;
}

bool PublicTools::GetNetState() const { return engine::platform::Application::InternetReachable(); }

std::vector<engine::Vector3> PublicTools::GetFormation(const engine::Vector3& centerPoint, int size) const {
  std::vector<engine::Vector3> points;
  if (size <= 0) return points;
  // The size is both the number of points and the side of the square they fall in: size 4 gives
  // four points within 2 of the centre on x and z, at the centre's height. Nothing keeps them
  // apart.
  const float half = static_cast<float>(size) / 2.f;
  points.reserve(static_cast<std::size_t>(size));
  for (int i = 0; i < size; ++i) {
    const float dx = engine::Random::Range(-half, half);
    const float dz = engine::Random::Range(-half, half);
    points.emplace_back(centerPoint.x + dx, centerPoint.y, centerPoint.z + dz);
  }
  return points;
}

int PublicTools::CalculateRelativeDirection(const engine::Vector3& direction) const {
  // Angle to forward (0, 0, 1) from the cross product's length and the dot product, which is
  // exact at the sector borders; turning towards +x (or not at all) counts as positive.
  const double x = direction.x, y = direction.y, z = direction.z;
  // The vector need not be normalised, and a zero vector gives angle 0. Height widens the angle:
  // (0, 1, 0) is 90 degrees from forward and returns 90.
  const double unsignedAngle = std::atan2(std::sqrt(x * x + y * y), z) * (180.0 / std::numbers::pi);
  const double angle = x < 0.0 ? -unsignedAngle : unsignedAngle;
  // Each sector includes its lower border and not its upper: (1, 0, 1) is at 45 and returns 90,
  // while (-1, 0, 1) is at -45 and returns 0. What is left, from 135 up and below -135, is behind
  // and returns 180.
  if (angle >= -45.0 && angle < 45.0) return 0;
  if (angle >= 45.0 && angle < 135.0) return 90;
  if (angle >= -135.0 && angle < -45.0) return -90;
  return 180;
}
