// The serial port unit: one COM port with a 4096-byte receive ring and a
// 256-byte transmit ring, filled and drained in the background the way the
// port's interrupt handler did it. The line itself is a platform serial
// device (platform/serial.h), whose path comes from GX_COM1 .. GX_COM4
// (default /dev/ttyS0 .. /dev/ttyS3).
//
// The background service runs at every call of this unit and at every event
// pump while the port is installed, so the rings keep moving during any wait.
#pragma once

#include <memory>
#include <string>

#include "game/gxtypes.h"

namespace gx {

enum Com_Parity : int { Com_none = 0, Com_even = 1, Com_odd = 2, Com_zero = 3, Com_one = 4 };

constexpr int ComRxRingSize = 4096;
constexpr int ComTxRingSize = 256;

// The whole state of the unit. The program has one; tests that run several
// machines in one process give each its own and select it (SelectComDriver).
struct ComDriver;
ComDriver* NewComDriver();
void DeleteComDriver(ComDriver* d);
// Makes d the unit's state (nullptr selects the program's own).
void SelectComDriver(ComDriver* d);
ComDriver* CurrentComDriver();

// Unit initialisation: registers the exit procedure that releases the port.
void IbmcomInitialization();

extern Boolean Com_FlowControl;  // XON/XOFF obeyed (nothing in the game sets it)

// Error codes: 0 installed, 1 port outside 1..4, 2 the port's device cannot
// be opened (Com_ErrorText says why), 3 already installed.
void Com_Install(int port, Integer& error);
void Com_Deinstall();
void Com_Set_Speed(Longint speed);
void Com_Set_Parity(Com_Parity parity, int stopBits);
void Com_Raise_DTR();
void Com_Raise_RTS();
void Com_Tx(Byte b);
void Com_Tx_string(std::string_view s);
// The next received byte, or -1 when none is waiting or the port is not
// installed. Never waits.
Integer Com_Rx();
Boolean Com_Tx_Ready();
Boolean Com_Tx_Empty();
Boolean Com_Rx_Empty();
void Com_Flush_Rx();
void Com_Flush_Tx();

// State for the network screen and tests.
Boolean Com_Installed();
int Com_Port();
Word Com_Divisor();       // the baud divisor of the last Com_Set_Speed
Byte Com_LineControl();   // the line control value (8250 register layout)
Byte Com_ModemControl();  // the modem control value (bit 0 DTR, 1 RTS, 3 OUT2)
int Com_RxCount();
int Com_TxCount();
Boolean Com_Stopped();    // the peer has sent XOFF
// Why the last Com_Install failed, with the device path.
std::string Com_ErrorText();
// Runs the background service once (what the interrupt handler did).
void Com_Service();

}  // namespace gx
