// Monotonic time for the game clock, the network's time-outs and delays.
// Tests install their own time source to run 30-second rules in
// milliseconds.
#pragma once

#include <functional>

namespace platform {

// Seconds since an arbitrary start; never goes backwards.
double MonotonicSeconds();
// Replaces the time source (nullptr restores the real clock).
void SetTimeSource(std::function<double()> source);

// Waits the given milliseconds, pumping events meanwhile.
void Delay(int ms);

}  // namespace platform
