#pragma once
// What the game sees of the device and operating system: command line, folders, screen, clock and
// device services. The engine owns one Platform and installs it; the static facades (Application,
// Folders, Screen, Clock, Device) forward to InUse(): Current(), else a process-wide headless
// default (tools run without an engine), which a lifecycle reset puts back to its defaults.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/log/CurrentOf.h"
#include "engine/math/Rect.h"

namespace engine::platform {

class Platform : public CurrentOf<Platform> {
 public:
  struct ApplicationState {
    std::vector<std::string> commandLineArgs{"game"};  // the program name first
    bool isPlaying = true;                              // false in tools
    bool isMobile = false;
    bool isEditor = false;
    std::string version = "1.0.0";
    // The application's identifier (package name).
    std::string identifier = "com.qarn.hexmerge";
    bool internetReachable = false;
    int targetFrameRate = -1;  // -1: the platform default
    int vSyncCount = 0;
    // Quit is recorded; the frame loop reads quitRequested and may also be told through onQuit.
    bool quitRequested = false;
    int quitExitCode = 0;
    int quitCalls = 0;
    std::function<void(int exitCode)> onQuit;
  };

  struct ScreenState {
    int width = 1080;
    int height = 1920;
    float dpi = 200.0f;
    std::optional<Rect> safeArea;  // unset: the whole screen
  };

  struct ClockState {
    // Microseconds since start-up; the engine installs its frame clock. Unset reads as 0.
    std::function<std::int64_t()> elapsedMicros;
    std::int64_t startUnixMicros = 1735689600000000;  // 2025-01-01T00:00:00Z
    // Windowed runs read the operating system's clock and time zone instead.
    bool wallClock = false;
    // Local time minus UTC for the headless clock.
    std::int64_t localOffsetMicros = 0;
  };

  struct DeviceState {
    int vibrateCount = 0;
    std::vector<std::string> openedUrls;
    std::string clipboard;
  };

  // Headless defaults; folders under the working directory ("data") and the temporary folder.
  Platform();
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;

  ApplicationState application;
  ScreenState screen;
  ClockState clock;
  DeviceState device;

  // Folders are kept absolute: a relative path is taken from the working directory. An empty path
  // logs an error and keeps the folder as it was.
  const std::filesystem::path& DataPath() const { return dataPath_; }
  const std::filesystem::path& StreamingAssetsPath() const { return streamingAssetsPath_; }
  const std::filesystem::path& PersistentDataPath() const { return persistentDataPath_; }
  const std::filesystem::path& TemporaryCachePath() const { return temporaryCachePath_; }
  void SetDataPath(const std::filesystem::path& path);
  void SetStreamingAssetsPath(const std::filesystem::path& path);
  void SetPersistentDataPath(const std::filesystem::path& path);
  void SetTemporaryCachePath(const std::filesystem::path& path);

  // Current(), else the process-wide default.
  static Platform& InUse();

 private:
  std::filesystem::path dataPath_;
  std::filesystem::path streamingAssetsPath_;
  std::filesystem::path persistentDataPath_;
  std::filesystem::path temporaryCachePath_;
};

}  // namespace engine::platform
