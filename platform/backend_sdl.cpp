// The real back end: an SDL2 window showing the display, the keyboard,
// mouse and joystick events (the audio output is in backend_sdl_audio.cpp).
// Nothing outside platform/ sees SDL.
#include <SDL.h>

#include <string>
#include <vector>

#include "platform/exitchain.h"
#include "platform/input_internal.h"
#include "platform/joystick.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"

namespace platform::backend {
namespace {

struct Sdl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  int texW = 0, texH = 0;
  bool vsync = false;
  SDL_Joystick* joystick = nullptr;
  int mouseButtons = 0;  // the driver bits of the buttons held, event by event
};
Sdl& S() {
  static Sdl s;
  return s;
}

void OpenJoystick() {
  Sdl& s = S();
  if (s.joystick || SDL_NumJoysticks() < 1) return;
  s.joystick = SDL_JoystickOpen(0);
  if (s.joystick) JoystickSetPresent(true);
}

int AxisToRaw(Sint16 v) { return (static_cast<int>(v) + 32768) * kJoyRawMax / 65535; }

void ReadJoystick() {
  Sdl& s = S();
  if (!s.joystick) return;
  int x = SDL_JoystickNumAxes(s.joystick) > 0 ? AxisToRaw(SDL_JoystickGetAxis(s.joystick, 0)) : kJoyRawCentre;
  int y = SDL_JoystickNumAxes(s.joystick) > 1 ? AxisToRaw(SDL_JoystickGetAxis(s.joystick, 1)) : kJoyRawCentre;
  int buttons = 0;
  int nb = SDL_JoystickNumButtons(s.joystick);
  for (int i = 0; i < nb && i < 4; ++i)
    if (SDL_JoystickGetButton(s.joystick, i)) buttons |= 1 << i;
  JoystickInject(x, y, buttons);
}

// The driver's bit of an SDL mouse button (0 for buttons it has none for).
int MouseButtonBit(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return 1;
    case SDL_BUTTON_RIGHT: return 2;
    case SDL_BUTTON_MIDDLE: return 4;
    default: return 0;
  }
}

}  // namespace

bool Open(std::string& error) {
  Sdl& s = S();
  if (s.window) return true;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = SDL_GetError();
    return false;
  }
  // Without a window system SDL falls back to a driver that shows nothing;
  // that counts as no display unless it was asked for by name.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  std::string d = driver ? driver : "";
  if ((d == "offscreen" || d == "dummy") && !(asked && d == asked)) {
    error = "no window system found";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  // The window opens at twice the 640 x 480 screen where the desktop has
  // room for it, else at the largest size of that aspect that fits.
  int width = 1280, height = 960;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
    while (width > 640 && (width > usable.w || height > usable.h)) {
      width -= 64;
      height -= 48;
    }
  }
  s.window = SDL_CreateWindow("Graxor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!s.window) {
    error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_PRESENTVSYNC);
  if (!s.renderer) s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_SOFTWARE);
  if (!s.renderer) {
    error = SDL_GetError();
    SDL_DestroyWindow(s.window);
    s.window = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  SDL_ShowCursor(SDL_DISABLE);  // the programs draw their own cursor
  if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0) OpenJoystick();
  // Every exit path closes the window (the exit chain runs on the main thread).
  AddExitProc([] {
    Sdl& t = S();
    if (t.joystick) SDL_JoystickClose(t.joystick);
    if (t.texture) SDL_DestroyTexture(t.texture);
    if (t.renderer) SDL_DestroyRenderer(t.renderer);
    if (t.window) SDL_DestroyWindow(t.window);
    t = Sdl{};
    SDL_Quit();
  }, "window");
  return true;
}

bool IsOpen() { return S().window != nullptr; }

void Present(const std::uint8_t* rgb, int width, int height, bool vsync) {
  Sdl& s = S();
  if (!s.renderer) return;
  if (!s.texture || s.texW != width || s.texH != height) {
    if (s.texture) SDL_DestroyTexture(s.texture);
    s.texture = SDL_CreateTexture(s.renderer, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING, width, height);
    s.texW = width;
    s.texH = height;
    // The picture is scaled to the window with its aspect kept (bars at
    // the sides or above and below).
    SDL_RenderSetLogicalSize(s.renderer, width, height);
  }
  if (!s.texture) return;
  SDL_UpdateTexture(s.texture, nullptr, rgb, width * 3);
  SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, 255);
  SDL_RenderClear(s.renderer);
  SDL_RenderCopy(s.renderer, s.texture, nullptr, nullptr);
  (void)vsync;  // the renderer waits for the refresh when the driver can
  SDL_RenderPresent(s.renderer);
}

void Poll() {
  Sdl& s = S();
  if (!s.window) return;
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    switch (ev.type) {
      case SDL_QUIT:
        // The user closed the window: the program ends normally through
        // its exit procedures.
        RequestHalt(kExitNormal);
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        int code;
        bool ext;
        if (KeyFromSdlScancode(ev.key.keysym.scancode, code, ext))
          KeyboardKeyEvent(code, ext, ev.type == SDL_KEYDOWN);
        break;
      }
      case SDL_MOUSEMOTION:
        MouseInjectMotion(ev.motion.xrel, ev.motion.yrel);
        break;
      case SDL_MOUSEBUTTONDOWN:
        // Each event in turn: a press and its release in one batch are
        // both seen, where the state after the batch would show neither.
        s.mouseButtons |= MouseButtonBit(ev.button.button);
        MouseInjectButtons(s.mouseButtons);
        break;
      case SDL_MOUSEBUTTONUP:
        s.mouseButtons &= ~MouseButtonBit(ev.button.button);
        MouseInjectButtons(s.mouseButtons);
        break;
      case SDL_JOYDEVICEADDED:
        OpenJoystick();
        break;
      case SDL_JOYDEVICEREMOVED:
        if (s.joystick && ev.jdevice.which == SDL_JoystickInstanceID(s.joystick)) {
          SDL_JoystickClose(s.joystick);
          s.joystick = nullptr;
          JoystickSetPresent(false);
        }
        break;
      default:
        break;
    }
  }
  ReadJoystick();
}

bool ReadBack(std::vector<std::uint8_t>& rgb, int& width, int& height) {
  Sdl& s = S();
  if (!s.renderer) return false;
  // The whole output, bars included.
  SDL_RenderSetLogicalSize(s.renderer, 0, 0);
  if (SDL_GetRendererOutputSize(s.renderer, &width, &height) != 0) return false;
  rgb.resize(static_cast<std::size_t>(width) * height * 3);
  SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, 255);
  SDL_RenderClear(s.renderer);
  SDL_RenderSetLogicalSize(s.renderer, s.texW, s.texH);
  SDL_RenderCopy(s.renderer, s.texture, nullptr, nullptr);
  SDL_RenderSetLogicalSize(s.renderer, 0, 0);
  bool ok = SDL_RenderReadPixels(s.renderer, nullptr, SDL_PIXELFORMAT_RGB24, rgb.data(), width * 3) == 0;
  SDL_RenderSetLogicalSize(s.renderer, s.texW, s.texH);
  return ok;
}

void SimulateClose() {
  SDL_Event ev{};
  ev.type = SDL_QUIT;
  SDL_PushEvent(&ev);
}

void SimulateKey(int sdlScancode, bool down) {
  SDL_Event ev{};
  ev.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  ev.key.keysym.scancode = static_cast<SDL_Scancode>(sdlScancode);
  ev.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  SDL_PushEvent(&ev);
}

}  // namespace platform::backend
