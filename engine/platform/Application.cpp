/*
 * Reads and changes the application state held by the platform in use. The state is looked up on
 * each call and nothing is cached here, so the functions follow whichever platform is current.
 */
#include "engine/platform/Application.h"

#include "engine/platform/Platform.h"

namespace engine::platform {
namespace {
Platform::ApplicationState& State() { return Platform::InUse().application; }
}  // namespace

const std::vector<std::string>& Application::CommandLineArgs() { return State().commandLineArgs; }
bool Application::IsPlaying() { return State().isPlaying; }
bool Application::IsMobile() { return State().isMobile; }
bool Application::IsEditor() { return State().isEditor; }
const std::string& Application::Version() { return State().version; }
const std::string& Application::Identifier() { return State().identifier; }
bool Application::InternetReachable() { return State().internetReachable; }

// Only records the request and calls the hook; nothing here ends the process. The flag, exit code
// and count are set first, so the hook already sees them. A repeated call overwrites the exit code
// and runs the hook again.
void Application::Quit(int exitCode) {
  auto& s = State();
  s.quitRequested = true;
  s.quitExitCode = exitCode;
  ++s.quitCalls;
  if (s.onQuit) {
    auto hook = s.onQuit;  // the hook may replace itself
    hook(exitCode);
  }
}

bool Application::QuitRequested() { return State().quitRequested; }
int Application::TargetFrameRate() { return State().targetFrameRate; }
void Application::SetTargetFrameRate(int framesPerSecond) { State().targetFrameRate = framesPerSecond; }
int Application::VSyncCount() { return State().vSyncCount; }
void Application::SetVSyncCount(int count) { State().vSyncCount = count; }

}  // namespace engine::platform
