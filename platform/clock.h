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

// The local time of day as the DOS clock reads it: hour 0..23, minute and
// second 0..59, hundredths 0..99. The game seeds its random generator from
// it and notes it at every launch.
struct TimeOfDay {
  int hour = 0, minute = 0, second = 0, hundredths = 0;
};
TimeOfDay GetTimeOfDay();
// Replaces the time of day (nullptr restores the clock's), so that tests
// can pin what the game notes of it.
void SetTimeOfDaySource(std::function<TimeOfDay()> source);

// Waits the given milliseconds, pumping events meanwhile.
void Delay(int ms);

// A moment of idleness inside a wait loop: a millisecond's sleep with the
// real clock, nothing with an installed time source.
void IdleWait();

// Fast waits (switched by a GX_KEYS script): Delay and IdleWait return at
// once and move the clock forward by the time they would have waited, and
// every event pump moves it on by a millisecond, so every wait of the
// program passes as it would, only sooner.
void SetFastWaits(bool on);
bool FastWaits();

}  // namespace platform
