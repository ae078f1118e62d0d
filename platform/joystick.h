// The joystick BIOS service for stick A: raw axis readings and the switch
// byte. The back end reads the first SDL joystick; GX_KEYS scripts can
// play one. Without a joystick the axes rest at a fixed centre and no
// button is pressed.
#pragma once

#include <cstdint>

namespace platform {

// Raw readings run from 0 to kJoyRawMax; kJoyRawCentre without a stick.
constexpr int kJoyRawMax = 400;
constexpr int kJoyRawCentre = 200;

bool JoystickPresent();
// Stick A's X and Y readings (the service's subfunction 1).
void JoystickReadAxes(int& x, int& y);
// The switch byte (subfunction 0): bits 4..7 are the buttons, a pressed
// button reads 0 (bit 4 button 1, bit 5 button 2); bits 0..3 are 0.
std::uint8_t JoystickReadSwitches();

// Input from the back end and the scripts: the raw position (clamped to
// 0..kJoyRawMax) and the pressed buttons (bit 0 button 1, bit 1 button 2 ...).
void JoystickInject(int x, int y, int buttons);
void JoystickInjectButtons(int buttons);
void JoystickSetPresent(bool present);

}  // namespace platform
