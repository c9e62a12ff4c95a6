/*
 * Runs the engine frame by frame against the steady clock. The constructor hooks the window's
 * event pump into the engine's Pump phase, so the Step inside Frame reads input before the
 * finished picture is presented. Run repeats Frame until a quit request or a limit ends it,
 * sleeping in between when pacing is on. Engine, window, input and renderer are held by reference
 * and must outlive the session.
 */
#include "engine/desktop/DesktopSession.h"

#include <chrono>
#include <thread>

#include "engine/desktop/Screenshot.h"
#include "engine/platform/Application.h"

namespace engine::desktop {

namespace {
using SteadyClock = std::chrono::steady_clock;
}

DesktopSession::DesktopSession(Engine& engine, DesktopWindow& window, DesktopInput& input, SoftwareRenderer& renderer)
    : engine_(engine), window_(window), input_(input), renderer_(renderer) {
  window_.ApplySizeToScreen();
  pumpHook_ = engine_.AddPhaseHook(FramePhase::Pump, [this] { window_.Pump(input_); });
}

// The hook captures this, so it must not stay in the engine after the session is gone.
DesktopSession::~DesktopSession() {
  engine_.RemovePhaseHook(pumpHook_);
}

void DesktopSession::Frame() {
  const auto start = SteadyClock::now();
  engine_.Step(1);
  window_.Present(renderer_.Frame());
  times_.Add(std::chrono::duration_cast<std::chrono::microseconds>(SteadyClock::now() - start).count());
}

SessionEnd DesktopSession::Run(const SessionLimits& limits, std::string& error) {
  // At 60 Hz the period is 16666 microseconds; the lower bound of 1 keeps the division valid.
  const auto period = std::chrono::microseconds(1'000'000 / std::max(window_.RefreshRate(), 1));
  const std::int64_t startFrame = engine_.GetTime().FrameCount();
  const std::int64_t startMicros = engine_.GetTime().UnscaledNowMicros();
  auto deadline = SteadyClock::now() + period;
  while (true) {
    if (window_.QuitRequested()) return SessionEnd::Closed;
    if (platform::Application::QuitRequested()) return SessionEnd::Quit;
    Frame();
    const std::int64_t frames = engine_.GetTime().FrameCount() - startFrame;
    // Counted from the start of this run and tested after a frame, so a limit of 0 still runs one.
    // This test comes before the time limit, so the screenshot is written even when both are
    // reached together.
    if (limits.frames && frames >= *limits.frames) {
      if (!limits.screenshot.empty() && !Screenshot::Write(renderer_.Frame(), limits.screenshot, error))
        return SessionEnd::ScreenshotFailed;
      return SessionEnd::Limit;
    }
    if (limits.micros && engine_.GetTime().UnscaledNowMicros() - startMicros >= *limits.micros)
      return SessionEnd::Limit;
    if (window_.QuitRequested()) return SessionEnd::Closed;  // the frame saw Escape or the close
    if (limits.pace) {
      const auto now = SteadyClock::now();
      if (now < deadline) {
        std::this_thread::sleep_until(deadline);
        // Advancing from the old deadline, not from the moment of waking, keeps late wake-ups from
        // adding up.
        deadline += period;
      } else {
        deadline = now + period;  // behind: no catching up with a burst of frames
      }
    }
  }
}

}  // namespace engine::desktop
