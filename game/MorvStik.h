// The joystick unit: stick A and its buttons through the joystick service,
// the calibration (centre and corners) turning a raw position into values
// from -1 to 1, the calibration file center.dat, and the test and
// calibration screens of the configuration menu.
#pragma once

#include <functional>

#include "game/gxtypes.h"

namespace gx {

// Calibration: the raw centre, and the corners relative to the centre
// (Min normally negative, Max positive); all 0 until calibrated or loaded.
extern Integer JoyCenterX, JoyCenterY, JoyMinX, JoyMinY, JoyMaxX, JoyMaxY;

// Key test and key read of the two screens. They start as the console's;
// the network unit points them at its own, which keep the network served
// while the screens wait.
extern std::function<bool()> JoyKeyPressed;
extern std::function<int()> JoyReadKey;

void ReadJoystickRaw(Integer& x, Integer& y);
// The switch byte: bits 4..7 the buttons, a pressed button reads 0.
Byte ReadButtonRaw();
void ReadCenter();
void ReadMin();
void ReadMax();
// The calibrated position (-1..1) and the raw button byte; returns without
// changing them while any corner of the calibration is 0.
void ReadJoystickPrecise(Single& x, Single& y, Byte& buttons);

void GraphicJoystickTest();
void GraphicCenterJoystick();

// Writes center.dat (12 bytes); false when it cannot be written.
bool SaveCenteringData();
// Reads center.dat; false (and the calibration unchanged) when the file is
// missing, unreadable, shorter than 12 bytes, or holds a centre or a corner
// outside the stick's raw readings (0..platform::kJoyRawMax).
bool LoadCenteringData();

}  // namespace gx
