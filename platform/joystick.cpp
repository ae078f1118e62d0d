/*
 * Holds the last injected stick state and answers reads from it; while no stick is present, reads
 * give the centre and no buttons, whatever JoystickInjectButtons has stored.
 */
#include "platform/joystick.h"

#include <algorithm>

namespace platform {
namespace {
struct State {
  bool present = false;
  int x = kJoyRawCentre, y = kJoyRawCentre, buttons = 0;
};
State& S() {
  static State s;
  return s;
}
}  // namespace

bool JoystickPresent() { return S().present; }

void JoystickReadAxes(int& x, int& y) {
  if (!S().present) {
    x = y = kJoyRawCentre;
    return;
  }
  x = S().x;
  y = S().y;
}

std::uint8_t JoystickReadSwitches() {
  // Button 1 alone gives 0xE0, since its bit is inverted and moved up; nothing pressed gives 0xF0.
  int pressed = S().present ? S().buttons & 0x0F : 0;
  return static_cast<std::uint8_t>((~pressed & 0x0F) << 4);
}

void JoystickInject(int x, int y, int buttons) {
  S().present = true;
  S().x = std::clamp(x, 0, kJoyRawMax);
  S().y = std::clamp(y, 0, kJoyRawMax);
  S().buttons = buttons;
}

void JoystickInjectButtons(int buttons) { S().buttons = buttons; }

void JoystickSetPresent(bool present) {
  S().present = present;
  if (!present) {
    S().x = S().y = kJoyRawCentre;
    S().buttons = 0;
  }
}

}  // namespace platform
