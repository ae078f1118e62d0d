// The network unit: packet engine, connections, hosts and network variables,
// and the network start.
#pragma once

namespace gx {

// Starts the network engine: loopback connection, own host name, network
// variables.
void StartNet();
// Opens the clipboard bridge connection to the front end.
void WINSOCKconnect();

}  // namespace gx
