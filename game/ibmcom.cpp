#include "game/ibmcom.h"

#include <array>

#include "platform/clock.h"
#include "platform/events.h"
#include "platform/exitchain.h"
#include "platform/serial.h"
#include "platform/speaker.h"

namespace gx {

struct ComDriver {
  Boolean installed = false;
  int port = 0;
  platform::SerialLine line;
  std::string error;
  int pumpHook = 0;
  // Receive ring: positions 1..4096 as the handler kept them.
  std::array<Byte, ComRxRingSize + 1> rx{};
  Word rxWrite = 1, rxRead = 1, rxCount = 0;
  std::array<Byte, ComTxRingSize + 1> tx{};
  Word txWrite = 1, txRead = 1, txCount = 0;
  Boolean stopped = false;
  Word divisor = 0;
  Byte lineControl = 0;
  Byte modemControl = 0;
  Byte savedModemControl = 0;
  double lastTxProgress = 0;
};

Boolean Com_FlowControl = false;

namespace {

ComDriver g_own;
ComDriver* g_com = &g_own;

ComDriver& C() { return *g_com; }

constexpr Byte XOFF = 19;
constexpr Byte XON = 17;
// A line that takes no byte for this long is dropping what it is given,
// like a UART sending into a dead line; the waiting bytes are discarded so
// that the program never hangs on it.
constexpr double kStalledLineSeconds = 2.0;

void StoreReceived(ComDriver& d, Byte b) {
  if (Com_FlowControl) {
    if (b == XOFF) {
      d.stopped = true;
      platform::SpeakerSound(256);
      return;
    }
    if (b == XON) {
      d.stopped = false;
      platform::SpeakerNoSound();
      return;
    }
  }
  if (d.rxCount >= ComRxRingSize) return;  // full: dropped
  d.rx[d.rxWrite] = b;
  d.rxWrite = d.rxWrite >= ComRxRingSize ? 1 : d.rxWrite + 1;
  ++d.rxCount;
}

void ServiceDriver(ComDriver& d) {
  if (!d.installed) return;
  std::uint8_t buf[512];
  for (;;) {
    int n = d.line.Read(buf, sizeof buf);
    if (n <= 0) break;
    for (int i = 0; i < n; ++i) StoreReceived(d, buf[i]);
  }
  while (d.txCount > 0 && !d.stopped) {
    // The ring's bytes up to its end or to the count, whichever comes first.
    int run = ComTxRingSize - d.txRead + 1;
    if (run > d.txCount) run = d.txCount;
    int w = d.line.Write(&d.tx[d.txRead], run);
    if (w < 0) {
      // The device failed (a pseudo-terminal whose other end is gone):
      // the bytes go nowhere, as on a line without a peer.
      w = run;
    }
    if (w == 0) break;
    d.txRead = static_cast<Word>((d.txRead - 1 + w) % ComTxRingSize + 1);
    d.txCount = static_cast<Word>(d.txCount - w);
    d.lastTxProgress = platform::MonotonicSeconds();
  }
  if (d.txCount == 0) d.lastTxProgress = platform::MonotonicSeconds();
}

}  // namespace

ComDriver* NewComDriver() { return new ComDriver(); }
void DeleteComDriver(ComDriver* d) {
  if (!d) return;
  if (g_com == d) g_com = &g_own;
  ComDriver* keep = g_com;
  g_com = d;
  Com_Deinstall();
  g_com = keep;
  delete d;
}
void SelectComDriver(ComDriver* d) { g_com = d ? d : &g_own; }
ComDriver* CurrentComDriver() { return g_com; }

void IbmcomInitialization() {
  Com_FlowControl = false;
  platform::AddExitProc([] { Com_Deinstall(); }, "ibmcom");
}

void Com_Service() { ServiceDriver(C()); }

void Com_Install(int port, Integer& error) {
  ComDriver& d = C();
  if (d.installed) {
    error = 3;
    return;
  }
  if (port < 1 || port > 4) {
    error = 1;
    return;
  }
  std::string path = platform::SerialDevicePath(port);
  if (!d.line.Open(path)) {
    d.error = "COM" + std::to_string(port) + ": " + d.line.error();
    error = 2;
    return;
  }
  d.error.clear();
  d.port = port;
  d.rxWrite = d.rxRead = 1;
  d.rxCount = 0;
  d.txWrite = d.txRead = 1;
  d.txCount = 0;
  d.installed = true;
  d.lineControl = 3;
  d.line.SetFraming(8, platform::SerialParity::None, 1);
  d.savedModemControl = static_cast<Byte>((d.line.DTR() ? 1 : 0) | (d.line.RTS() ? 2 : 0));
  // DTR kept, RTS and OUT2 set.
  d.modemControl = static_cast<Byte>((d.savedModemControl & 1) | 0x0A);
  d.line.SetRTS(true);
  d.stopped = false;
  d.lastTxProgress = platform::MonotonicSeconds();
  ComDriver* self = &d;
  d.pumpHook = platform::AddPumpHook([self] { ServiceDriver(*self); });
  error = 0;
}

void Com_Deinstall() {
  ComDriver& d = C();
  if (!d.installed) return;
  d.installed = false;
  platform::RemovePumpHook(d.pumpHook);
  d.pumpHook = 0;
  d.modemControl = d.savedModemControl;
  d.line.Close();  // restores the line settings and modem lines found at open
}

void Com_Set_Speed(Longint speed) {
  ComDriver& d = C();
  if (!d.installed) return;
  if (speed < 2) speed = 2;
  d.divisor = static_cast<Word>(115200 / speed);
  if (d.divisor == 0) d.divisor = 1;  // above 115200 the UART runs at its top speed
  d.line.SetSpeed(115200L / d.divisor);
}

void Com_Set_Parity(Com_Parity parity, int stopBits) {
  ComDriver& d = C();
  if (!d.installed) return;
  // Wait until everything queued has left the line (bounded, so that a line
  // nobody reads cannot stop the program).
  double until = platform::MonotonicSeconds() + 1.0;
  while ((d.txCount > 0 || !d.line.OutputDrained()) && platform::MonotonicSeconds() < until) {
    ServiceDriver(d);
    platform::PumpEvents();
  }
  Byte value = 0x03;
  platform::SerialParity p = platform::SerialParity::None;
  int bits = 8;
  switch (parity) {
    case Com_none: value = 0x03; break;
    case Com_even: value = 0x1A; p = platform::SerialParity::Even; bits = 7; break;
    case Com_odd: value = 0x0A; p = platform::SerialParity::Odd; bits = 7; break;
    case Com_zero: value = 0x3A; p = platform::SerialParity::Space; bits = 7; break;
    case Com_one: value = 0x2A; p = platform::SerialParity::Mark; bits = 7; break;
  }
  if (stopBits == 2) value |= 0x04;
  d.lineControl = static_cast<Byte>((d.lineControl & 0x40) | value);
  d.line.SetFraming(bits, p, stopBits == 2 ? 2 : 1);
}

void Com_Raise_DTR() {
  ComDriver& d = C();
  if (!d.installed) return;
  d.modemControl |= 1;
  d.line.SetDTR(true);
}

void Com_Raise_RTS() {
  ComDriver& d = C();
  if (!d.installed) return;
  d.modemControl |= 2;
  d.line.SetRTS(true);
}

Boolean Com_Tx_Ready() {
  ComDriver& d = C();
  if (d.stopped) return false;
  return !(d.installed && d.txCount >= ComTxRingSize);
}

void Com_Tx(Byte b) {
  ComDriver& d = C();
  if (!d.installed) return;
  // The byte waits in the ring; the background service sends the ring's
  // bytes together (at the next call that receives, at the next event
  // pump, or here when the ring is full).
  if (!Com_Tx_Ready()) ServiceDriver(d);
  while (!Com_Tx_Ready()) {
    platform::PumpEvents();
    ServiceDriver(d);
    if (!d.installed) return;
    if (platform::MonotonicSeconds() - d.lastTxProgress > kStalledLineSeconds) {
      // Nothing leaves the line: drop what waits and carry on.
      d.txCount = 0;
      d.txRead = d.txWrite = 1;
      d.stopped = false;
      d.lastTxProgress = platform::MonotonicSeconds();
    }
  }
  d.tx[d.txWrite] = b;
  d.txWrite = d.txWrite >= ComTxRingSize ? 1 : d.txWrite + 1;
  ++d.txCount;
}

void Com_Tx_string(std::string_view s) {
  for (char c : s) Com_Tx(static_cast<Byte>(c));
}

Integer Com_Rx() {
  ComDriver& d = C();
  if (!d.installed) return -1;
  if (d.rxCount == 0) ServiceDriver(d);
  if (d.rxCount == 0) return -1;
  Byte b = d.rx[d.rxRead];
  d.rxRead = d.rxRead >= ComRxRingSize ? 1 : d.rxRead + 1;
  --d.rxCount;
  return b;
}

Boolean Com_Tx_Empty() {
  ComDriver& d = C();
  if (d.installed && d.txCount > 0) ServiceDriver(d);
  return !d.installed || d.txCount == 0;
}
Boolean Com_Rx_Empty() {
  ComDriver& d = C();
  if (d.installed && d.rxCount == 0) ServiceDriver(d);
  return !d.installed || d.rxCount == 0;
}

void Com_Flush_Rx() {
  ComDriver& d = C();
  if (!d.installed) return;
  d.rxCount = 0;
  d.rxWrite = d.rxRead = 1;
}
void Com_Flush_Tx() {
  ComDriver& d = C();
  if (!d.installed) return;
  d.txCount = 0;
  d.txWrite = d.txRead = 1;
}

Boolean Com_Installed() { return C().installed; }
int Com_Port() { return C().port; }
Word Com_Divisor() { return C().divisor; }
Byte Com_LineControl() { return C().lineControl; }
Byte Com_ModemControl() { return C().modemControl; }
int Com_RxCount() { return C().rxCount; }
int Com_TxCount() { return C().txCount; }
Boolean Com_Stopped() { return C().stopped; }
std::string Com_ErrorText() { return C().error; }

}  // namespace gx
