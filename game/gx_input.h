// The lock-step input exchange: every frame this station's controls become
// one frame packet of (index, value) pairs behind a sync value, and every
// game host's packet of the frame is read into its row of the input table.
#pragma once

#include <functional>

#include "game/gxtypes.h"

namespace gx {

// Sets the input table and the key map.
void InitializeInput();

// The keyboard and the joystick of this station, read through two hooks
// that the program wires to its keyboard and joystick units. Unset hooks
// mean nothing pressed and no joystick.
// InputKeyHeld(scan): the key of that PC set-1 scan code (1..127) is down.
extern std::function<bool(int scan)> InputKeyHeld;
struct JoystickReading {
  Real x = 0, y = 0;  // calibrated axes, -1..1
  Byte buttons = 0xFF;  // a clear bit 16: button A down; a clear bit 32: button B
};
// Reads the calibrated joystick; false when it gives no reading.
extern std::function<bool(JoystickReading&)> InputJoystickRead;
// Loads the joystick calibration; false when that fails.
extern std::function<bool()> InputLoadCentering;

// Input[1][0] := the ConsoleControl setting (joystick falls back to the
// keyboard when its calibration cannot be loaded).
void SetConsoleControl();
// The low six bits of the logical seed.
Integer SyncValue();
// Appends (index, value), value clamped to 0..63, to the packet being built.
void SendInput(Integer index, Integer value);
void SendInputKeyboard(Integer slot);
void SendInputJoystick(Integer slot);
void SendInputs();
// Builds and sends this station's frame packet, then pumps once.
void NetTransmit();
void NetReceive();
// Reads this frame's packet of every game host into the input table; sets
// quit when a host's packet does not come within the network's limit.
void RecvInputs();
// Sends n frame packets ahead of the battle.
void AdvanceFrames(Integer n);

}  // namespace gx
