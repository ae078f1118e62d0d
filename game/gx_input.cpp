// The lock-step input exchange: every frame this station's controls become
// one frame packet of (index, value) pairs behind a sync value, and every
// game host's packet of the frame is read into its row of the input table.
#include "game/gx_input.h"

#include <cmath>

#include "game/GXvar.h"
#include "game/gxnet.h"
#include "platform/clock.h"
#include "platform/events.h"
#include "platform/exitchain.h"
#include "platform/speaker.h"

namespace gx {

std::function<bool(int scan)> InputKeyHeld;
std::function<bool(JoystickReading&)> InputJoystickRead;
std::function<bool()> InputLoadCentering;

namespace {

constexpr int KeyEsc = 1;
constexpr int Key1 = 2;
constexpr int KeyF9 = 67;
constexpr int KeyF10 = 68;
constexpr int KeyF12 = 88;

bool Key(int scan) { return scan > 0 && scan < 128 && InputKeyHeld && InputKeyHeld(scan); }

void Tone(int hz, int ms) {
  platform::SpeakerSound(hz);
  platform::Delay(ms);
  platform::SpeakerNoSound();
}

// Esc, F12 and F10, from frame 13 on.
void BattleKeys() {
  if (FrameCount <= 12) return;
  if (Key(KeyEsc)) SendInput(0, 0);
  if (Key(KeyF12)) quit = true;
  if (Key(KeyF10))
    while (!Key(KeyF9)) platform::PumpEvents();
}

Integer AxisValue(Real v) {
  Real a = std::fabs(v) - 0.1L;
  if (a < 0) a = 0;
  a = a * 1.11111L;
  if (a > 0.85L) a = 1.0L;
  return static_cast<Integer>(Round(a * 63));
}

}  // namespace

void InitializeInput() {
  for (int i = 0; i <= 16; ++i)
    for (int k = 0; k <= 20; ++k) Input[i][k] = 0;
  for (int r = 0; r <= 2; ++r)
    for (int k = 1; k <= 20; ++k) InputKeyDef[r][k] = 0;
  InputKeyDef[1][1] = 72;  // up arrow: thrust
  InputKeyDef[1][2] = 80;  // down arrow: brake
  InputKeyDef[1][3] = 75;  // left arrow
  InputKeyDef[1][4] = 77;  // right arrow
  InputKeyDef[1][5] = 57;  // space: group 1
  InputKeyDef[1][6] = 56;  // Alt: group 2
  InputKeyDef[1][9] = 17;  // W: group 9
  InputKeyDef[1][20] = 29; // Ctrl: group 20
  InputIndex = 1;
  SetConsoleControl();
}

void SetConsoleControl() {
  Input[1][0] = static_cast<Byte>(gxini.ConsoleControl);
  if (gxini.ConsoleControl == 2) {
    if (!InputLoadCentering || !InputLoadCentering()) Input[1][0] = 1;
  }
}

Integer SyncValue() { return static_cast<Integer>(static_cast<std::uint32_t>(LogicalSeed) & 63u); }

void SendInput(Integer index, Integer value) {
  if (value < 0) value = 0;
  if (value > 63) value = 63;
  GXFPPsendByte(index);
  GXFPPsendByte(value);
}

void SendInputKeyboard(Integer a) {
  if (Input[a][5] == 0 && Input[a][6] == 0 && Key(InputKeyDef[a][5]) && Key(InputKeyDef[a][6])) {
    SendInput(20, 63);
    return;
  }
  for (int k = 1; k <= 20; ++k)
    if (Key(InputKeyDef[a][k])) SendInput(static_cast<Integer>(k), 63);
  BattleKeys();
  while (Key(Key1)) platform::PumpEvents();  // pause
  if (quit) TheKey = 16;
}

void SendInputJoystick(Integer a) {
  JoystickReading j;
  if (!InputJoystickRead || !InputJoystickRead(j)) j = JoystickReading{};  // no reading: centred, no button
  bool buttonA = (j.buttons & 16) == 0;
  bool buttonB = (j.buttons & 32) == 0;
  SendInput(j.y < 0 ? 1 : 2, AxisValue(j.y));
  SendInput(j.x < 0 ? 3 : 4, AxisValue(j.x));
  if (Input[a][5] == 0 && Input[a][6] == 0 && buttonA && buttonB) {
    SendInput(20, 63);
    return;
  }
  if (buttonA) SendInput(5, 63);
  if (buttonB) SendInput(6, 63);
  for (int k = 9; k <= 20; ++k)
    if (Key(InputKeyDef[a][k])) SendInput(static_cast<Integer>(k), 63);
  BattleKeys();
  if (quit) TheKey = 16;
}

void SendInputs() {
  switch (Input[1][0]) {
    case 1: SendInputKeyboard(1); break;
    case 2: SendInputJoystick(1); break;
    default: break;
  }
}

void NetTransmit() {
  GXFPPnewpacket();
  GXFPPsendByte(SyncValue());
  SendInputs();
  GXFPPsendpacket();
  GXFPPserviceNet();
  NetTransportIdle();
}

void NetReceive() { RecvInputs(); }

void RecvInputs() {
  int hosts = GXFPPgamehosts();
  if (hosts > MaxGameHosts) hosts = MaxGameHosts;  // the table has 16 rows
  Integer reference = -1;  // none while the first host's packet has no sync value
  for (int i = 1; i <= hosts; ++i) {
    for (int k = 1; k <= 20; ++k) Input[i][k] = 0;
    if (!GXFPPopenpacket(static_cast<Integer>(i))) {
      quit = true;
      return;
    }
    Integer sync = GXFPPrecvByte(static_cast<Integer>(i));
    if (sync < 0) {
      // A packet without values ends at once: no inputs of this host in
      // this frame, and the reading stays off the host's next packet.
      GXFPPclosepacket(static_cast<Integer>(i));
      continue;
    }
    if (i == 1) {
      reference = sync;
    } else if (reference >= 0 && sync != reference && DesyncFrame == -1) {
      DesyncFrame = FrameCount;
      for (int t = 0; t < 2; ++t) {
        Tone(100, 250);
        Tone(150, 250);
      }
    }
    for (;;) {
      Integer index = GXFPPrecvByte(static_cast<Integer>(i));
      if (index < 0) break;
      Integer value = GXFPPrecvByte(static_cast<Integer>(i));
      if (value < 0) break;
      if (index == 0 && value == 0) {
        quit = true;
        TheKey = 16;
      } else if (index > 20) {
        platform::Halt(ErrGeneral);
      } else if (index > 0) {
        // Index 0 with a value is never sent; it would overwrite this
        // station's control device in row 1.
        Input[i][index] = static_cast<Byte>(value);
      }
    }
    GXFPPclosepacket(static_cast<Integer>(i));
  }
}

void AdvanceFrames(Integer n) {
  for (int k = 0; k < n; ++k) NetTransmit();
}

}  // namespace gx
