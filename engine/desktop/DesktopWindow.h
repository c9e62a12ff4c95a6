#pragma once
// The window of windowed runs (SDL2): opened resizable at its start size, it reads the window's
// events in the engine's pump step (pointer, wheel and keys to the desktop input; its size to
// the engine's Screen, so cameras and canvas scalers follow a resize; a close or Escape as a quit
// request) and shows the software renderer's frames.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/desktop/DesktopInput.h"
#include "engine/desktop/Framebuffer.h"
#include "engine/input/KeyCode.h"

struct SDL_Window;
union SDL_Event;

namespace engine::desktop {

struct WindowSettings {
  std::string title = "Hex Merge";
  int width = 540;
  int height = 960;
  bool resizable = true;
};

class DesktopWindow {
 public:
  // Starts SDL's video and opens the window; none, with the cause in `error`, when either fails
  // (no display, a driver error).
  static std::unique_ptr<DesktopWindow> Open(const WindowSettings& settings, std::string& error);
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;
  ~DesktopWindow();

  // Reads every pending event: input to `input`, the size to the Screen, close and Escape to a
  // quit request.
  void Pump(DesktopInput& input);
  // Shows the frame (a frame of another size is drawn from the top-left corner).
  void Present(const Framebuffer& frame);

  bool QuitRequested() const { return quitRequested_; }
  // Pixels.
  int Width() const { return width_; }
  int Height() const { return height_; }
  // Sets the engine's Screen to the window's size now.
  void ApplySizeToScreen() const;
  // The refresh rate of the window's display; 60 where it is unknown.
  int RefreshRate() const;
  // Asks for a new size (a person drags the window's border); the resize event follows.
  void RequestSize(int width, int height);
  // What the window shows, 0xAARRGGBB in rows from the top.
  std::vector<std::uint32_t> ReadPixels() const;
  std::uint32_t Id() const;
  SDL_Window* Handle() const { return window_; }

  // The engine's key for an SDL key code; KeyCode::None for keys the engine does not name.
  static KeyCode KeyOf(std::int32_t sdlKeycode);

 private:
  DesktopWindow() = default;
  void HandleEvent(const SDL_Event& e, DesktopInput& input);
  void UpdateSize();
  Vector2 ToScreen(int x, int y) const;

  SDL_Window* window_ = nullptr;
  bool videoStarted_ = false;
  bool quitRequested_ = false;
  int width_ = 0;
  int height_ = 0;
  float pixelsPerPoint_ = 1.0f;
};

}  // namespace engine::desktop
