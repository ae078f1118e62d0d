/*
 * Turns raw stick readings into positions from -1 to 1, and obtains, stores and reloads the
 * calibration this needs. The calibration lives in six shared globals, filled either by the centre
 * and corner reads or from center.dat. The centre has to be read before the corners, which are
 * stored as offsets from it. Scaled reads then divide the distance from the centre by the corner
 * offset on the same side.
 */
#include "game/MorvStik.h"

#include <cstdio>
#include <cstring>

#include "platform/clock.h"
#include "platform/dosfile.h"
#include "platform/graph.h"
#include "platform/joystick.h"
#include "platform/keyboard.h"

namespace gx {

Integer JoyCenterX = 0, JoyCenterY = 0, JoyMinX = 0, JoyMinY = 0, JoyMaxX = 0, JoyMaxY = 0;
std::function<bool()> JoyKeyPressed = [] { return platform::KeyPressed(); };
std::function<int()> JoyReadKey = [] { return platform::ReadKey(); };

namespace bgi = platform::bgi;

void ReadJoystickRaw(Integer& x, Integer& y) {
  int rx, ry;
  platform::JoystickReadAxes(rx, ry);
  x = ToInteger(rx);
  y = ToInteger(ry);
}

Byte ReadButtonRaw() { return platform::JoystickReadSwitches(); }

void ReadCenter() { ReadJoystickRaw(JoyCenterX, JoyCenterY); }

// Uses the centre already stored, so a later ReadCenter leaves this offset relative to the old
// centre.
void ReadMin() {
  Integer x, y;
  ReadJoystickRaw(x, y);
  JoyMinX = ToInteger(x - JoyCenterX);
  JoyMinY = ToInteger(y - JoyCenterY);
}

void ReadMax() {
  Integer x, y;
  ReadJoystickRaw(x, y);
  JoyMaxX = ToInteger(x - JoyCenterX);
  JoyMaxY = ToInteger(y - JoyCenterY);
}

void ReadJoystickPrecise(Single& x, Single& y, Byte& buttons) {
  // A zero corner would be a zero divisor below.
  if (JoyMinX == 0 || JoyMaxX == 0 || JoyMinY == 0 || JoyMaxY == 0) return;
  Integer rx, ry;
  ReadJoystickRaw(rx, ry);
  Longint dx = rx - JoyCenterX, dy = ry - JoyCenterY;
  // At the exact centre dx = 0 takes the second branch: 0 / -Min = 0.
  Real fx = dx > 0 ? Real(dx) / JoyMaxX : Real(dx) / -Real(JoyMinX);
  // Each side has its own scale, as the centre need not lie midway. With JoyMinY = -400 and
  // JoyMaxY = 500, dy = -100 gives -0.25 and dy = 100 gives 0.2.
  Real fy = dy > 0 ? Real(dy) / JoyMaxY : Real(dy) / -Real(JoyMinY);
  buttons = ReadButtonRaw();
  // A stick pushed past its calibrated corner is held at the end of the range.
  if (fx > 1) fx = 1;
  if (fx < -1) fx = -1;
  if (fy > 1) fy = 1;
  if (fy < -1) fy = -1;
  x = static_cast<Single>(fx);
  y = static_cast<Single>(fy);
}

void GraphicJoystickTest() {
  bgi::ClearDevice();
  bgi::OutTextXY(10, 10, "Joystick Test");
  int cx = bgi::GetMaxX() / 2, cy = bgi::GetMaxY() / 2;
  // The outer square lies one pixel beyond the 200 pixels that the cross centre can travel each
  // way.
  for (int r : {201, 30}) {
    bgi::Line(cx - r, cy - r, cx + r, cy - r);
    bgi::Line(cx + r, cy - r, cx + r, cy + r);
    bgi::Line(cx + r, cy + r, cx - r, cy + r);
    bgi::Line(cx - r, cy + r, cx - r, cy - r);
  }
  bgi::SetWriteMode(bgi::XorPut);
  // An uncalibrated stick leaves the position as it is: it starts at the
  // centre.
  Single x = 0, y = 0;
  Byte buttons = 0;
  do {
    ReadJoystickPrecise(x, y, buttons);
    Longint px = Round(bgi::GetMaxX() / Real(2) + x * Real(200));
    Longint py = Round(bgi::GetMaxY() / Real(2) + y * Real(200));
    // Drawing the same cross twice in XOR mode shows it, then restores the pixels beneath, squares
    // included.
    for (int pass = 0; pass < 2; ++pass) {
      bgi::Line(px - 20, py, px + 20, py);
      bgi::Line(px, py - 20, px, py + 20);
      if (pass == 0) platform::Delay(25);
    }
  } while (!JoyKeyPressed());
  platform::ReadKey();
  // Without this, later lines would still be XORed onto the screen.
  bgi::SetWriteMode(bgi::CopyPut);
}

void GraphicCenterJoystick() {
  bgi::SetColor(15);
  bgi::OutTextXY(10, 10, "Center Joystick and press any key...");
  JoyReadKey();
  ReadCenter();
  bgi::OutTextXY(10, 20, "upper left...");
  JoyReadKey();
  ReadMin();
  bgi::OutTextXY(10, 30, "lower right...");
  JoyReadKey();
  ReadMax();
}

bool SaveCenteringData() {
  const Integer v[6] = {JoyMinX, JoyMaxX, JoyMinY, JoyMaxY, JoyCenterX, JoyCenterY};
  std::uint8_t b[12];
  for (int i = 0; i < 6; ++i) {
    // Low byte first: -300 is 0xFED4 and is stored as D4 FE.
    auto u = static_cast<Word>(v[i]);
    b[2 * i] = static_cast<std::uint8_t>(u & 0xFF);
    b[2 * i + 1] = static_cast<std::uint8_t>(u >> 8);
  }
  int err = platform::WriteBinaryFile("center.dat", b, sizeof b);
  if (err != 0) {
    std::fprintf(stderr, "Cannot write center.dat (DOS error %d)\n", err);
    return false;
  }
  return true;
}

bool LoadCenteringData() {
  int err = 0;
  auto data = platform::ReadBinaryFile("center.dat", &err);
  if (!data || data->size() < 12) return false;
  Integer v[6];
  for (int i = 0; i < 6; ++i) v[i] = static_cast<Integer>((*data)[2 * i] | ((*data)[2 * i + 1] << 8));
  // The centre and both corners are raw readings of the stick (the corners
  // kept relative to the centre); a file holding a position the stick
  // cannot report is no calibration of it.
  auto reading = [](long raw) { return raw >= 0 && raw <= platform::kJoyRawMax; };
  // Held as long so that adding a corner cannot wrap around and pass the range test.
  const long centreX = v[4], centreY = v[5];
  if (!reading(centreX) || !reading(centreY) || !reading(centreX + v[0]) || !reading(centreX + v[1]) ||
      !reading(centreY + v[2]) || !reading(centreY + v[3]))
    return false;
  // Zero corners also get this far; ReadJoystickPrecise then leaves its outputs alone.
  JoyMinX = v[0];
  JoyMaxX = v[1];
  JoyMinY = v[2];
  JoyMaxY = v[3];
  JoyCenterX = v[4];
  JoyCenterY = v[5];
  return true;
}

}  // namespace gx
