// Internal links between the platform layers (not for game modules).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform::detail {

// Run by every PumpEvents: the back end's events, the GX_KEYS script and a
// refresh of the window when one is due.
void InputPump();
// False when no key, mouse or joystick input can ever arrive again (a
// headless run whose script is used up), so a wait for input would hang.
bool InputCanArrive();
// Loads GX_KEYS (once); a malformed script ends the program with a message.
void ScriptLoad();
void ScriptFeed();
bool ScriptPending();
void ScriptReset();

}  // namespace platform::detail

// The back end behind the display, the input devices and the speaker; the
// SDL one, or nothing when headless.
namespace platform::backend {

// Opens the window; false with the reason when no display can be used.
bool Open(std::string& error);
bool IsOpen();
// Shows an RGB picture scaled to the window with its aspect kept; with
// vsync the call waits for the monitor's refresh.
void Present(const std::uint8_t* rgb, int width, int height, bool vsync);
// Takes the pending window, key, mouse and joystick events.
void Poll();

// Test support: the window's last presented picture as RGB, and events
// put into SDL's queue as if the user had made them.
bool ReadBack(std::vector<std::uint8_t>& rgb, int& width, int& height);
void SimulateClose();
void SimulateKey(int sdlScancode, bool down);

}  // namespace platform::backend
