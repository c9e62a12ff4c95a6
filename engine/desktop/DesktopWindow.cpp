/*
 * Opens an SDL window, turns its events into calls on DesktopInput and copies finished frames onto
 * its surface. Open does the whole set-up or returns null; after that Pump drains SDL's queue
 * through HandleEvent, and Present shows a frame. UpdateSize keeps the pixel size and the scale
 * that ToScreen needs to place the pointer, so it has to run after each resize before further
 * pointer events are converted.
 */
#include "engine/desktop/DesktopWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/platform/Screen.h"

// Leak checks (sanitizer builds): libdbus keeps the buffers of the session-bus connection SDL
// tries at start-up, also when there is no bus to reach.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n";
}
// Keeps the sanitizer from printing its list of matched suppressions at exit.
extern "C" const char* __lsan_default_options() {
  return "print_suppressions=0";
}

namespace engine::desktop {

namespace {
// SDL returns an empty string when no error is recorded, hence the fallback text.
std::string SdlError() {
  const char* e = SDL_GetError();
  return e && *e ? std::string(e) : std::string("unknown SDL error");
}

// A variable that is set but empty counts as not set.
bool Set(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}

// The video drivers that show a window to a person: X11 or Wayland where their display is set.
// SDL would otherwise fall back to an off-screen driver nobody sees. SDL_VIDEODRIVER set by hand
// is taken as it is.
std::string DisplayDrivers() {
  if (Set("SDL_VIDEODRIVER")) return std::getenv("SDL_VIDEODRIVER");
  std::string drivers;
  if (Set("DISPLAY")) drivers = "x11";
  // With both displays set the result is "x11,wayland", a list SDL tries in order; with neither it
  // stays empty and Open gives up.
  if (Set("WAYLAND_DISPLAY")) drivers += drivers.empty() ? "wayland" : ",wayland";
  return drivers;
}
// The frame's pixels are 0xAARRGGBB and opaque: a window of that layout, with or without alpha,
// takes them as a plain copy.
Uint32 CopyFormat(Uint32 windowFormat) {
  // SDL's RGB888 is a 32-bit layout with an unused top byte, not packed 24-bit. For a window of
  // some other format the frame is described as ARGB8888 and the blit converts it.
  return windowFormat == SDL_PIXELFORMAT_RGB888 ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888;
}
}  // namespace

// Each early return after the object is made destroys it, and the destructor undoes just the steps
// that videoStarted_ and window_ record as done.
std::unique_ptr<DesktopWindow> DesktopWindow::Open(const WindowSettings& settings, std::string& error) {
  const std::string drivers = DisplayDrivers();
  if (drivers.empty()) {
    error = "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    return nullptr;
  }
  std::unique_ptr<DesktopWindow> w(new DesktopWindow());
  // Has to come before the video start below, which is when SDL chooses its driver.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
  // The frames are drawn on the processor: the window's own shared-memory surface shows them
  // without an OpenGL stand-in (which would run a software GL of its own).
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = "the display could not be reached (" + drivers + "): " + SdlError();
    return nullptr;
  }
  // Once reached, the display stays open for the rest of the process: SDL would otherwise unload
  // its X11 libraries with the last window, and open them again for the next.
  static const bool kept = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  (void)kept;
  // Set only after a successful start, so the destructor's quit matches this object's own start.
  // SDL counts starts, and the extra one above keeps the count from reaching zero.
  w->videoStarted_ = true;
  Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
  w->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                std::max(settings.width, 1), std::max(settings.height, 1), flags);
  if (!w->window_) {
    error = "the window could not be made: " + SdlError();
    return nullptr;
  }
  // Asked for already here so that a window that cannot be drawn on fails in Open, with a message,
  // and not silently in Present.
  if (!SDL_GetWindowSurface(w->window_)) {
    error = "the window has no surface to draw on: " + SdlError();
    return nullptr;
  }
  w->UpdateSize();
  return w;
}

// The window goes first, while the video subsystem it belongs to is still running.
DesktopWindow::~DesktopWindow() {
  if (window_) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// On a high-density display the window has more pixels than points: 1080 pixels over 540 points
// gives a scale of 2. The scale comes from the width alone and serves both axes.
void DesktopWindow::UpdateSize() {
  int pw = 0, ph = 0, ww = 0, wh = 0;
  SDL_GetWindowSizeInPixels(window_, &pw, &ph);
  SDL_GetWindowSize(window_, &ww, &wh);
  width_ = std::max(pw, 1);
  height_ = std::max(ph, 1);
  pixelsPerPoint_ = ww > 0 ? static_cast<float>(width_) / static_cast<float>(ww) : 1.0f;
}

void DesktopWindow::ApplySizeToScreen() const {
  platform::Screen::SetResolution(width_, height_);
}

// SDL counts y downwards in points, the engine upwards in pixels. At scale 2 and height 1920, the
// point (10, 0) becomes (21, 1919).
Vector2 DesktopWindow::ToScreen(int x, int y) const {
  // The centre of the pixel the pointer is in, origin bottom-left.
  return {(static_cast<float>(x) + 0.5f) * pixelsPerPoint_,
          static_cast<float>(height_) - (static_cast<float>(y) + 0.5f) * pixelsPerPoint_};
}

void DesktopWindow::Pump(DesktopInput& input) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) HandleEvent(e, input);
}

// SDL's queue serves the whole process, so events that name another window are skipped. SDL_QUIT
// belongs to no window and is taken as it is.
void DesktopWindow::HandleEvent(const SDL_Event& e, DesktopInput& input) {
  const std::uint32_t id = Id();
  switch (e.type) {
    case SDL_QUIT:
      quitRequested_ = true;
      break;
    case SDL_WINDOWEVENT:
      if (e.window.windowID != id) break;
      switch (e.window.event) {
        // One resize can send both events; handling it twice only sets the same size again.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
          UpdateSize();
          ApplySizeToScreen();
          break;
        // Key releases made while another window has the focus are not reported to this one, so
        // keys would otherwise stay held.
        case SDL_WINDOWEVENT_FOCUS_LOST:
          input.CancelPointer();
          input.ReleaseAllKeys();
          break;
        case SDL_WINDOWEVENT_CLOSE:
          quitRequested_ = true;
          break;
        default:
          break;
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.windowID != id) break;
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      const Vector2 at = ToScreen(e.button.x, e.button.y);
      if (e.button.button == SDL_BUTTON_LEFT) {
        if (down) {
          input.PressPointer(at);
        } else {
          input.ReleasePointer(at);
        }
      } else if (e.button.button == SDL_BUTTON_RIGHT) {
        // The move is queued first so that the button changes with the mouse already at the place
        // of the click.
        input.MovePointer(at);
        input.SetButton(1, down);
      } else if (e.button.button == SDL_BUTTON_MIDDLE) {
        input.MovePointer(at);
        input.SetButton(2, down);
      }
      break;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.windowID == id) input.MovePointer(ToScreen(e.motion.x, e.motion.y));
      break;
    case SDL_MOUSEWHEEL: {
      if (e.wheel.windowID != id) break;
      // The precise value carries fractions of a notch from touchpads and fine wheels; the whole
      // number stands in when it is zero.
      const float notches = e.wheel.preciseY != 0.0f ? e.wheel.preciseY : static_cast<float>(e.wheel.y);
      // With flipped (natural) scrolling SDL reports the opposite sign, so negating keeps positive
      // as away from the user.
      input.Wheel(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -notches : notches);
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Auto-repeat is dropped: each repeat would count as a change of that key, and Poll takes
      // only one of those per frame.
      if (e.key.windowID != id || e.key.repeat) break;
      const KeyCode key = KeyOf(e.key.keysym.sym);
      input.SetKey(key, e.type == SDL_KEYDOWN);
      // Escape asks to quit in addition to reaching the input as a key.
      if (key == KeyCode::Escape && e.type == SDL_KEYDOWN) quitRequested_ = true;
      break;
    }
    default:
      break;
  }
}

void DesktopWindow::Present(const Framebuffer& frame) {
  // Fetched for each frame because a resize invalidates the surface SDL handed out before.
  SDL_Surface* target = SDL_GetWindowSurface(window_);
  if (!target) return;
  // Wraps the frame's own memory without copying, so rows must lie back to back at four bytes a
  // pixel. The cast only satisfies SDL's signature, as the blit just reads; freeing the surface
  // leaves the pixels alone.
  SDL_Surface* source =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(frame.Row(0)), frame.Width(), frame.Height(), 32,
                                         frame.Width() * 4, CopyFormat(target->format->format));
  if (!source) return;
  // SDL blends surfaces that have an alpha channel by default; this makes the blit a plain copy.
  SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
  SDL_BlitSurface(source, nullptr, target, nullptr);
  SDL_FreeSurface(source);
  SDL_UpdateWindowSurface(window_);
}

int DesktopWindow::RefreshRate() const {
  SDL_DisplayMode mode;
  // SDL gives a rate of 0 when the display does not state one.
  if (SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
  return 60;
}

void DesktopWindow::RequestSize(int width, int height) {
  SDL_SetWindowSize(window_, std::max(width, 1), std::max(height, 1));
}

// Empty when the window has no surface. The conversion reads rows at the surface's own pitch and
// writes them tightly packed.
std::vector<std::uint32_t> DesktopWindow::ReadPixels() const {
  std::vector<std::uint32_t> out;
  SDL_Surface* s = SDL_GetWindowSurface(window_);
  if (!s) return out;
  out.resize(static_cast<std::size_t>(s->w) * static_cast<std::size_t>(s->h));
  SDL_LockSurface(s);
  SDL_ConvertPixels(s->w, s->h, s->format->format, s->pixels, s->pitch, SDL_PIXELFORMAT_ARGB8888, out.data(), s->w * 4);
  SDL_UnlockSurface(s);
  return out;
}

std::uint32_t DesktopWindow::Id() const {
  return SDL_GetWindowID(window_);
}

// The three ranges need KeyCode to number its letters, digits and function keys consecutively, as
// SDL does: SDLK_c is SDLK_a + 2 and so gives KeyCode::A + 2. SDL's letter codes stay lower case
// whether or not Shift is held.
KeyCode DesktopWindow::KeyOf(std::int32_t sym) {
  if (sym >= SDLK_a && sym <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sym - SDLK_a));
  if (sym >= SDLK_0 && sym <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (sym - SDLK_0));
  if (sym >= SDLK_F1 && sym <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (sym - SDLK_F1));
  switch (sym) {
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_RETURN:
      return KeyCode::Return;
    case SDLK_KP_ENTER:
      return KeyCode::Return;
    case SDLK_ESCAPE:
      return KeyCode::Escape;
    case SDLK_TAB:
      return KeyCode::Tab;
    case SDLK_BACKSPACE:
      return KeyCode::Backspace;
    case SDLK_DELETE:
      return KeyCode::Delete;
    case SDLK_LEFT:
      return KeyCode::LeftArrow;
    case SDLK_RIGHT:
      return KeyCode::RightArrow;
    case SDLK_UP:
      return KeyCode::UpArrow;
    case SDLK_DOWN:
      return KeyCode::DownArrow;
    case SDLK_LSHIFT:
      return KeyCode::LeftShift;
    case SDLK_RSHIFT:
      return KeyCode::RightShift;
    case SDLK_LCTRL:
      return KeyCode::LeftControl;
    case SDLK_RCTRL:
      return KeyCode::RightControl;
    case SDLK_LALT:
      return KeyCode::LeftAlt;
    case SDLK_RALT:
      return KeyCode::RightAlt;
    default:
      return KeyCode::None;
  }
}

}  // namespace engine::desktop
