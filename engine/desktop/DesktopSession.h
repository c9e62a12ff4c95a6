#pragma once
// A windowed run: the engine on the wall clock with the window's input and the software
// renderer, each frame shown in the window and held to the display's rate. It ends when the
// window is closed, Escape is pressed, the game quits (Application::Quit) or a limit set for the
// run is reached; a screenshot limit writes the last frame as PNG.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/desktop/DesktopInput.h"
#include "engine/desktop/DesktopWindow.h"
#include "engine/desktop/FrameTimes.h"
#include "engine/desktop/SoftwareRenderer.h"
#include "engine/loop/Engine.h"

namespace engine::desktop {

struct SessionLimits {
  std::optional<std::int64_t> frames;  // end after that many frames
  std::optional<std::int64_t> micros;  // or once that much unscaled time has passed
  std::filesystem::path screenshot;    // with frames: the last frame written there
  bool pace = true;                    // each frame held to the display's rate
};

enum class SessionEnd { Closed, Quit, Limit, ScreenshotFailed };

class DesktopSession {
 public:
  // The input and renderer are the ones the engine was made with. Puts the window's size into
  // the Screen now and reads the window's events in every frame's pump step.
  DesktopSession(Engine& engine, DesktopWindow& window, DesktopInput& input, SoftwareRenderer& renderer);
  DesktopSession(const DesktopSession&) = delete;
  DesktopSession& operator=(const DesktopSession&) = delete;
  ~DesktopSession();

  // One frame, then shown.
  void Frame();
  // Frames until an end; `error` says why a screenshot could not be written.
  SessionEnd Run(const SessionLimits& limits, std::string& error);

  // Wall-clock time of each frame: stepping and showing, the wait for the display left out.
  const FrameTimes& Times() const { return times_; }

 private:
  Engine& engine_;
  DesktopWindow& window_;
  DesktopInput& input_;
  SoftwareRenderer& renderer_;
  Engine::HookId pumpHook_ = 0;
  FrameTimes times_;
};

}  // namespace engine::desktop
