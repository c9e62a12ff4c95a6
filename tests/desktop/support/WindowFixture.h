#pragma once
// A test engine in a real window (under the private Xvfb): the window's events read in the pump
// step through the desktop input, the software renderer drawing in the render step, each frame
// shown. SDL events are pushed at screen points (origin bottom-left) as the window system would
// send them.

#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/desktop/DesktopInput.h"
#include "engine/desktop/DesktopSession.h"
#include "engine/desktop/DesktopWindow.h"
#include "engine/desktop/SoftwareRenderer.h"
#include "engine/loop/FramePhase.h"
#include "engine/math/Vector2.h"
#include "engine/test/TestEngine.h"
#include "tests/desktop/support/RenderFixture.h"
#include "tests/desktop/support/VirtualDisplay.h"

namespace desktoptest {

// Opens the window and connects it to `te`'s engine; false (with the reason) when it cannot.
class WindowRig {
 public:
  explicit WindowRig(engine::test::TestEngine& te) : te_(te), renderer_(SharedFonts()) {}
  ~WindowRig() {
    session_.reset();
    if (hook_) te_.GetEngine().RemovePhaseHook(hook_);
    window_.reset();
  }

  bool Open(std::string& error) {
    window_ = engine::desktop::DesktopWindow::Open({}, error);
    if (!window_) return false;
    // Away from the display's pointer, so that no real motion reaches the window.
    SDL_SetWindowPosition(window_->Handle(), 0, 0);
    SDL_WarpMouseGlobal(2150, 2150);
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    auto input = std::make_unique<engine::desktop::DesktopInput>();
    input_ = input.get();
    te_.GetEngine().GetInput().SetSource(std::move(input));
    hook_ = te_.GetEngine().AddPhaseHook(engine::FramePhase::Render, [this] { renderer_.Draw(); });
    session_ = std::make_unique<engine::desktop::DesktopSession>(te_.GetEngine(), *window_, *input_, renderer_);
    return true;
  }

  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) session_->Frame();
  }

  // Pointer and key events as the window system sends them.
  void Button(std::uint8_t button, bool down, const engine::Vector2& screen) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = window_->Id();
    e.button.button = button;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = WindowX(screen);
    e.button.y = WindowY(screen);
    SDL_PushEvent(&e);
  }
  void Press(const engine::Vector2& screen) { Button(SDL_BUTTON_LEFT, true, screen); }
  void Release(const engine::Vector2& screen) { Button(SDL_BUTTON_LEFT, false, screen); }
  void Motion(const engine::Vector2& screen) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = window_->Id();
    e.motion.x = WindowX(screen);
    e.motion.y = WindowY(screen);
    SDL_PushEvent(&e);
  }
  void Wheel(int notches) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = window_->Id();
    e.wheel.y = notches;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    SDL_PushEvent(&e);
  }
  void Key(SDL_Keycode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = window_->Id();
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
  }
  void Close() {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = window_->Id();
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_PushEvent(&e);
  }

  engine::desktop::DesktopWindow& Window() { return *window_; }
  engine::desktop::DesktopSession& Session() { return *session_; }
  engine::desktop::SoftwareRenderer& Renderer() { return renderer_; }

 private:
  int WindowX(const engine::Vector2& s) const { return static_cast<int>(s.x); }
  int WindowY(const engine::Vector2& s) const { return static_cast<int>(static_cast<float>(window_->Height()) - s.y); }

  engine::test::TestEngine& te_;
  engine::desktop::SoftwareRenderer renderer_;
  std::unique_ptr<engine::desktop::DesktopWindow> window_;
  engine::desktop::DesktopInput* input_ = nullptr;
  std::unique_ptr<engine::desktop::DesktopSession> session_;
  engine::Engine::HookId hook_ = 0;
};

}  // namespace desktoptest
