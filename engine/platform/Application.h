#pragma once
// Facade over Platform::InUse().application.

#include <string>
#include <vector>

namespace engine::platform {

struct Application {
  // The program name first, then the arguments as given.
  static const std::vector<std::string>& CommandLineArgs();
  static bool IsPlaying();
  static bool IsMobile();
  static bool IsEditor();
  static const std::string& Version();
  static const std::string& Identifier();
  static bool InternetReachable();

  // Asks the application to end; recorded, and passed to the engine's quit hook when set.
  static void Quit(int exitCode = 0);
  static bool QuitRequested();

  static int TargetFrameRate();
  static void SetTargetFrameRate(int framesPerSecond);
  static int VSyncCount();
  static void SetVSyncCount(int count);
};

}  // namespace engine::platform
