// Unit initialisation and network start.
#include "game/GXvar.h"
#include "game/gxnet.h"
#include "platform/console.h"
#include "platform/dosfile.h"

namespace gx {

namespace {

// Empties a connection slot, releasing the line it holds.
void ClearConnection(ConnectionRec& c) {
  if (c.line && c.initialised) c.line->Close();
  c = ConnectionRec{};
}

}  // namespace

void GxnetInitialization() {
  for (int k = 1; k <= MaxConnections; ++k) ClearConnection(Net->Connection[k]);
  Net->Connections = MaxConnections;
  Net->started = false;
  // The chat ring lives from here to the end of the program.
  for (int i = 0; i <= ChatLines; ++i) Net->ChatBuffer[i] = "";
  Net->chatWrite = 0;
}

void StartNet() {
  NetState& s = *Net;
  platform::ConsoleWrite("Initializing network subsystem...");
  // NET.LOG is created empty in every case; it is written only with NetLog on.
  s.netLog = std::make_unique<platform::TextWriter>();
  s.netLog->Open("NET.LOG");
  s.logOn = gxini.NetLog > 0;
  if (!s.logOn) s.netLog->Close();
  NetLogLine("[STARTNET]");

  for (int i = 1; i <= MaxHosts; ++i) s.Host[i] = HostRec{};
  s.hostCount = 0;
  s.currentHost = 0;
  s.gameHostCount = 0;

  s.buffers.assign(static_cast<std::size_t>(MaxConnections) * 2 * NetBufferSize, 0);
  for (int k = 1; k <= MaxConnections; ++k) {
    ConnectionRec& c = s.Connection[k];
    ClearConnection(c);
    c.type = static_cast<Integer>(k);
    c.txRing = s.buffers.data() + static_cast<std::size_t>(k - 1) * 2 * NetBufferSize;
    c.rxBuffer = c.txRing + NetBufferSize;
  }
  s.Connections = MaxConnections;
  s.Connection[NetLoopback].line = NewLoopbackLine();
  s.Connection[NetLoopback].active = true;
  s.Connection[NetLoopback].initialised = true;
  s.started = true;

  // The own name is the name the packets carry, so that the own packets
  // coming back through the loopback are known as the own host's.
  s.NetName = LineText(gxini.NetworkName.view());
  GetHost(s.NetName.view());

  for (int i = 0; i < 3; ++i) SendPing(NetLoopback, "", PingStamp());
  GXFPPsetvar("STATUS", "ONLINE");
  GXFPPsetvar("LOGIN", "OPEN");
  GXFPPserviceNet();
  platform::ConsoleWriteLn("Done");
}

}  // namespace gx
