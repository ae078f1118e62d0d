// The event pump. Every wait and busy-wait of the programs calls PumpEvents,
// so keys, the window and the network stay alive while the program waits.
// A halt requested from a callback is carried out here.
#pragma once

#include <functional>

namespace platform {

void PumpEvents();

// Hooks run by every pump (the network engine registers its pump here).
int AddPumpHook(std::function<void()> hook);
void RemovePumpHook(int handle);

}  // namespace platform
