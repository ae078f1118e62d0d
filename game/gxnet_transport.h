// The byte transports under the packet engine's connection slots. Each slot
// of a NetState owns the line it sends and receives on: the loopback ring on
// slot 1, the serial port on slot 2; the other slot types get their drivers
// from their own units. A slot without a line stays closed.
//
// The engine asks little of a line: open it once (or hear why it cannot be
// opened), take any byte at any time, hand back the next received byte or
// -1 when none waits, release it again, and the clipboard bridge's kick and
// time-slice release in the engine's waiting loops.
#pragma once

#include <memory>
#include <string>

#include "game/gxtypes.h"

namespace gx {

class NetTransport {
 public:
  virtual ~NetTransport() = default;

  // Opens the line for its slot; false when it cannot be opened, with the
  // reason, which the engine shows after "ERROR!  ".
  virtual bool Open(std::string& failure) = 0;
  // Releases the line (the slot's table is cleared).
  virtual void Close() {}
  // Sends one byte; a line takes every byte at any time.
  virtual void Put(Byte b) = 0;
  // The next received byte, or -1 when none is waiting. Never waits.
  virtual int Get() = 0;
  // Lets a line run that only moves when the game gives it the chance (the
  // clipboard bridge): in every round of the engine's waits.
  virtual void Kick() {}
  // Gives up the rest of the time slice, where the line needs it.
  virtual void Idle() {}
};

// The loopback line: every byte put is handed back by Get, through a
// NetBufferSize ring. A full ring drops the byte, so unread bytes are never
// overwritten; the engine reads the ring at every pump.
std::unique_ptr<NetTransport> NewLoopbackLine();

// The serial modem line over the serial unit (ibmcom), on the port and at
// the speed given. Opening it installs the driver, sets the speed, empties
// both rings, raises DTR and RTS and sets 8 data bits, no parity, 1 stop
// bit. Port 0 means no modem in the settings: opening stops the program.
std::unique_ptr<NetTransport> NewSerialLine(int port, Longint speed);

}  // namespace gx
